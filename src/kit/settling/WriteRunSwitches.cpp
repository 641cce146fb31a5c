#include "kit/settling/WriteRunSwitches.h"

#include "kit/finished/SwitchesWithSamples.h"
#include "kit/settling/SwitchesCsv.h"

namespace probe {

void writeRunSwitches(const std::string& reportName, const std::string& inputName,
                      const std::string& path, double band) {
  SwitchesWithSamples switches(reportName, inputName);
  SwitchesCsv table(path, switches.antennaType(), band);
  while (const std::optional<SwitchRecord> record = switches.next()) {
    table.add(*record, switches.samples());
  }
  table.close();
}

}  // namespace probe
