/*
 * Connects one run's stages: outputs are set up, the detector fills the totals, and the summary
 * reads them. The reader must already be open.
 */
#include "app/AnalyseLog.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "analysis/SettlingLimits.h"
#include "analysis/SwitchDetector.h"
#include "app/OutputSetup.h"
#include "app/RunSummary.h"

namespace probe {

void analyseLog(Console& console, RunOptions& options, const AntennaTiming& timing,
                PositionLogReader& reader) {
  OutputSink outputs = setUpOutputs(console, options, timing);
  RunTotals totals;
  const char* flush = std::getenv(std::string(flushEachSwitchVariable).c_str());
  if (flush != nullptr && std::string_view(flush) == "1") {
    // The span passed is the end of the RMS window after a switch, 4.0 s for the main timing.
    outputs.flushEachSwitch(timing.rmsWindowStart + limits::rmsWindow);
  }
  SwitchDetector::run(reader, options.selection(), timing, outputs, totals);
  RunSummary::summarize(totals, options, timing, reader, outputs, console.out());
}

}  // namespace probe
