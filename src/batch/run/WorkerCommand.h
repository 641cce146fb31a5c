#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace probe {

// The hidden first word with which pointingProbeBatch is its own worker
// (RunWorker) rather than a batch.
inline constexpr std::string_view workerWord = "--worker";

// How a job starts the worker in the output folder, before its log numbers:
// the worker's link there, the hidden word and the plan's name, all fixed,
// so that no name of a folder or a log is among them. GNU parallel's jobs
// and Slurm's tasks start it so.
std::vector<std::string> workerCommand();

}  // namespace probe
