#pragma once

#include "analysis/RunTotals.h"
#include "app/AntennaTiming.h"
#include "app/RunOptions.h"
#include "log/PositionLogReader.h"
#include "output/OutputSink.h"

namespace probe {

// Concludes the run: closes the log and the per-switch files, appends the
// summary block to the report, prints the console summary, appends the run's
// line to the failure log, gives advice when the errors are far too large,
// and runs gnuplot when plotting was asked for.
class RunSummary {
 public:
  static void summarize(const RunTotals& totals, const RunOptions& options,
                        const AntennaTiming& timing, PositionLogReader& reader,
                        OutputSink& outputs);
};

}  // namespace probe
