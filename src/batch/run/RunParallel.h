#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/command/BatchOptions.h"

namespace probe {

// One start of GNU parallel over the logs still to run.
struct ParallelRun {
  std::string worker;                   // this executable, absolute
  std::string planFile;                 // absolute
  std::string jobLog;                   // absolute; GNU parallel appends to it
  std::vector<std::size_t> logNumbers;  // places in the plan, from 1
  std::size_t logsPerJob = 1;
  bool progressBar = false;
};

// Starts GNU parallel with the options of the command line that concern it
// (job slots, hosts, ssh command) and waits for it: every job is the worker
// with the plan and a group of log numbers, the command given word by word
// and quoted by GNU parallel itself, the numbers fed on its standard input.
// Returns its exit status (the number of failed jobs, or 128 plus the
// signal that stopped it); throws a CommandError when it cannot be started.
int runParallel(const ParallelRun& run, const BatchOptions& options);

}  // namespace probe
