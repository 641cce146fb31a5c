#include "kit/settling/WriteRunSwitches.h"

#include <filesystem>

#include "kit/response/RunSpectrumReader.h"
#include "kit/response/SpectrumCsv.h"
#include "kit/finished/SwitchesWithSamples.h"
#include "kit/settling/SwitchesCsv.h"
#include "output/RunFileNames.h"

namespace probe {

void writeRunSwitches(const std::string& reportName, const std::string& inputName,
                      const std::string& path, double band) {
  std::optional<SwitchesWithSamples> switches(std::in_place, reportName, inputName);
  SwitchesCsv table(path, switches->antennaType(), band);
  while (const std::optional<SwitchRecord> record = switches->next()) {
    table.add(*record, switches->samples());
  }
  table.close();
  // The plot data is read a second time, for the dwells, once closed.
  switches.reset();
  const std::string folder = std::filesystem::path(path).parent_path().string();
  writeSpectrumFiles(folder, runSpectrumOf(runFiles::plotData, table.switchTimesMs(),
                                           table.windowEndMs()));
}

}  // namespace probe
