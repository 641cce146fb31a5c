/*
 * Cuts the list at evenly spaced positions; neighbouring tasks share a cut, so no log is lost or
 * repeated.
 */
#include "batch/plan/SlurmTasks.h"

#include <algorithm>

namespace probe {

std::vector<std::vector<std::size_t>> slurmTasks(const std::vector<std::size_t>& logNumbers,
                                                 std::size_t mostTasks) {
  const std::size_t tasks = std::min(logNumbers.size(), std::max<std::size_t>(mostTasks, 1));
  std::vector<std::vector<std::size_t>> logs(tasks);
  const auto at = [&](std::size_t task) {
    // 10 logs in 3 tasks are cut at 0, 3, 6 and 10.
    return logNumbers.begin() + static_cast<long>(task * logNumbers.size() / tasks);
  };
  for (std::size_t task = 0; task < tasks; ++task) logs[task].assign(at(task), at(task + 1));
  return logs;
}

}  // namespace probe
