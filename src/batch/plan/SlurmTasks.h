#pragma once

#include <cstddef>
#include <vector>

namespace probe {

// The logs of each task of a Slurm array: the logs to run, in their order,
// cut into `mostTasks` runs of consecutive logs at most (one for each log
// when there are fewer), whose lengths differ by one at most. No task is
// empty; no logs, no tasks.
std::vector<std::vector<std::size_t>> slurmTasks(const std::vector<std::size_t>& logNumbers,
                                                 std::size_t mostTasks);

}  // namespace probe
