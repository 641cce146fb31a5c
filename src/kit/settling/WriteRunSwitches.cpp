#include "kit/settling/WriteRunSwitches.h"

#include "kit/run/SwitchesWithSamples.h"
#include "kit/settling/SwitchesCsv.h"

namespace probe {

void writeRunSwitches(const FinishedRun& run, const std::string& path, double band) {
  SwitchesCsv table(path, run.antennaType, band);
  if (run.switches > 0) {
    SwitchesWithSamples switches(run);
    while (const std::optional<SwitchRecord> record = switches.next()) {
      table.add(*record, switches.samples());
    }
  }
  table.close();
}

}  // namespace probe
