/*
 * Sets up the outputs, feeds the log's samples through the switch detector and has the resulting
 * totals summed up.
 */
#include "app/analyseLog.h"

#include "analysis/RunSummary.h"
#include "analysis/SwitchDetector.h"
#include "app/OutputSetup.h"
#include "log/ReadAhead.h"

namespace probe {

void analyseLog(RunOptions& options, const AntennaTiming& timing, PositionLogReader& reader) {
  OutputSink outputs = setUpOutputs(options, timing);
  RunTotals totals;
  ReadAhead samples(reader);
  SwitchDetector::run(samples, options, timing, outputs, totals);
  // Reading ahead must end before the summary is handed the same reader.
  samples.stop();
  RunSummary::summarize(totals, options, timing, reader, outputs);
}

}  // namespace probe
