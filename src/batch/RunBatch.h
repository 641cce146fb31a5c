#pragma once

#include "batch/command/BatchOptions.h"

namespace probe {

// The batch: finds the logs, checks every tool it needs, writes the plan,
// has GNU parallel (or with --slurm a Slurm job array, RunSlurm) run every
// log without a complete run, then gathers the results in log order. The output folder (names in outputFile) holds:
//   .pointingProbeBatch-output  the mark of an output folder, never searched
//   pointingProbeBatch          the link GNU parallel starts as each job
//   plan, joblog, lock          the plan, GNU parallel's job log, the lock
//   slurm/                      with --slurm, the array's script, logs and task outputs
//   runs/                       one run folder per log
//   summary.csv                 one row per log
//   AnalysisFailures.All        every run's failure-log lines, in log order
//   switches.csv                every switch of every log
//   groups.csv                  with --group, the figures of each group
//   index.html                  the page of the batch
//   trend.svg, settle-times.svg, settle-trend.svg, settle-error-position.svg
//                               its pictures
// Interrupted (see Interruption), it stops GNU parallel and
// every process it started, gathers all the same (a log that did not run
// says so in its row) and returns 128 plus the signal. Otherwise returns 0
// when every log's run ended with status 0 and nothing else failed, 1 when
// some run did not, GNU parallel failed or a folder could not be searched;
// throws a CommandError for what keeps the batch from running or its
// results from being written.
int runBatch(const BatchOptions& options);

}  // namespace probe
