#include "app/AnalyseLog.h"

#include "analysis/SwitchDetector.h"
#include "app/FlushEachSwitch.h"
#include "app/OutputSetup.h"
#include "app/RunSummary.h"

namespace probe {

void analyseLog(Console& console, RunOptions& options, const AntennaTiming& timing,
                PositionLogReader& reader) {
  OutputSink outputs = setUpOutputs(console, options, timing);
  RunTotals totals;
  if (FlushEachSwitch::asked()) {
    FlushEachSwitch flushing(outputs, timing);
    SwitchDetector::run(reader, options.selection(), timing, flushing, totals);
  } else {
    SwitchDetector::run(reader, options.selection(), timing, outputs, totals);
  }
  RunSummary::summarize(totals, options, timing, reader, outputs, console.out());
}

}  // namespace probe
