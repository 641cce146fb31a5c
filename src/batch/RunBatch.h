#pragma once

#include "batch/command/BatchOptions.h"

namespace probe {

// The batch: finds the logs, checks every tool it needs, writes the plan,
// has GNU parallel run every log without a complete run, then gathers the
// results in log order into summary.csv, AnalysisFailures.All, index.html
// and trend.svg. Interrupted (see Interruption), it stops GNU parallel and
// every process it started, gathers all the same (a log that did not run
// says so in its row) and returns 128 plus the signal. Otherwise returns 0
// when every log's run ended with status 0 and nothing else failed, 1 when
// some run did not, GNU parallel failed or a folder could not be searched;
// throws a CommandError for what keeps the batch from running or its
// results from being written.
int runBatch(const BatchOptions& options);

}  // namespace probe
