#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/command/BatchOptions.h"

namespace probe {

// One start of GNU parallel over the logs still to run.
struct ParallelRun {
  std::string parallel;                 // GNU parallel, as found
  std::filesystem::path outputFolder;   // absolute; GNU parallel runs in it
  std::vector<std::size_t> logNumbers;  // places in the plan, from 1
  std::size_t logsPerJob = 1;
  bool progressBar = false;
};

// How GNU parallel ended: its exit status (the number of failed jobs, or
// 128 plus a signal), or stopped because this process was interrupted.
struct ParallelEnd {
  int status = 0;
  bool interrupted = false;
};

// Starts GNU parallel with the options of the command line that concern it
// (job slots, hosts, ssh command) and waits for it. It sees no name of
// ours: it runs in the output folder, and every job is the worker's link
// there with the plan's name and a group of log numbers, in fixed words,
// the numbers fed on its standard input; with other hosts it runs each job
// in the same folder there (--wd .). Should this process be interrupted, GNU
// parallel is told to stop its jobs (SIGTERM) and is waited for. Throws a
// CommandError when it cannot be started.
ParallelEnd runParallel(const ParallelRun& run, const BatchOptions& options);

}  // namespace probe
