#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/run/SlurmQueue.h"

namespace probe {

// One Slurm job array over the logs still to run.
struct SlurmRun {
  SlurmTools tools;
  std::filesystem::path outputFolder;   // absolute; sbatch runs in it, and so do the tasks
  std::vector<std::size_t> logNumbers;  // places in the plan, from 1
  std::size_t mostTasks = 1;
  std::vector<std::string> sbatchOptions;  // each handed to sbatch as one word
};

// How the array ended: of itself, or stopped because this process was
// interrupted.
struct SlurmEnd {
  bool interrupted = false;
};

// Submits the logs as one job array (sbatch --array) on the cluster that
// the environment names, with the environment passed on, and waits until
// no task of it is left in the queue. Each task runs the worker
// (WorkerCommand) over its share of the logs (SlurmTasks) in the output
// folder; the task script, the logs of each task and each task's output are
// in the output folder's `slurm` folder, made afresh, and no name of a log
// or a folder is in the script. Says the job's number on standard output,
// and afterwards relays on standard error what the tasks wrote and which
// tasks Slurm ended otherwise than complete. Interrupted, it has scancel
// cancel the array and waits a while for its tasks to leave the queue.
// Throws a CommandError when sbatch refuses the array (with sbatch's own
// message) or the queue cannot be read.
SlurmEnd runSlurm(const SlurmRun& run);

}  // namespace probe
