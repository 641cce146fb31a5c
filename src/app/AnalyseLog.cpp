#include "app/AnalyseLog.h"

#include <cstdlib>
#include <string_view>

#include "analysis/SwitchDetector.h"
#include "app/OutputSetup.h"
#include "app/RunSummary.h"

namespace probe {

void analyseLog(Console& console, RunOptions& options, const AntennaTiming& timing,
                PositionLogReader& reader) {
  OutputSink outputs = setUpOutputs(console, options, timing);
  RunTotals totals;
  // A reader who follows the files as the log is written (pointingProbeWatch)
  // asks for them to be written out after each switch.
  const char* flush = std::getenv("POINTING_PROBE_FLUSH_EACH_SWITCH");
  if (flush != nullptr && std::string_view(flush) == "1") {
    outputs.flushEachSwitch(timing.rmsWindowStart + 2.0);
  }
  SwitchDetector::run(reader, options.selection(), timing, outputs, totals);
  RunSummary::summarize(totals, options, timing, reader, outputs, console.out());
}

}  // namespace probe
