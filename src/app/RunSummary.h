#pragma once

#include "analysis/AntennaTiming.h"
#include "analysis/RunTotals.h"
#include "app/RunOptions.h"
#include "log/PositionLogReader.h"
#include "output/OutputSink.h"
#include "text/files/OutputFile.h"

namespace probe {

// Concludes the run, in this order: closes the log and the per-switch files,
// appends the summary block to the report and closes it, prints the console
// summary, appends the run's line to the failure log, gives advice when the
// errors are far too large, says where the results are, and runs gnuplot when
// plotting was asked for.
class RunSummary {
 public:
  static void summarize(const RunTotals& totals, const RunOptions& options,
                        const AntennaTiming& timing, PositionLogReader& reader, OutputSink& outputs,
                        OutputFile& console);
};

}  // namespace probe
