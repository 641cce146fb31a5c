#pragma once

#include "batch/command/BatchOptions.h"

namespace probe {

// The batch: finds the logs, writes the plan, has GNU parallel run every log
// whose run is not complete yet, then gathers the results in log order into
// summary.csv, AnalysisFailures.All, trend.svg and, with figures,
// index.html. Returns the exit status: 0 when every log's run ended with
// status 0, 1 when some did not (or did not complete); throws a CommandError
// for what keeps the batch from running or its results from being written.
int runBatch(const BatchOptions& options);

}  // namespace probe
