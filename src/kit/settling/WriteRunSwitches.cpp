/*
 * Turns a finished run into its switch table and the spectrum of its dwells in a single pass. The
 * loop writes one row per switch, while the spectrum reader observes the same plot samples as they
 * are read.
 */
#include "kit/settling/WriteRunSwitches.h"

#include <filesystem>

#include "kit/response/RunDwellReader.h"
#include "kit/response/PowerDensityTables.h"
#include "kit/finished/SwitchesWithSamples.h"
#include "kit/settling/SwitchesCsv.h"

namespace probe {

void writeRunSwitches(const std::string& reportName, const std::string& inputName,
                      const std::string& path, double band) {
  SwitchesWithSamples switches(reportName, inputName);
  SwitchesCsv table(path, switches.antennaType(), band);
  // The dwells' spectrum is gathered on the same reading of the plot data.
  RunDwellReader spectrum(table.switchTimesMs(), table.windowEndMs());
  switches.observeSamples(spectrum);
  while (const std::optional<SwitchRecord> record = switches.next()) {
    table.add(*record, switches.samples());
  }
  table.close();
  // Told before the remaining samples are read, because the loop has by then added the last
  // switch.
  spectrum.allSwitchesKnown();
  switches.readToEnd();
  const std::string folder = std::filesystem::path(path).parent_path().string();
  writeSpectrumFiles(folder, spectrum.spectrum());
}

}  // namespace probe
