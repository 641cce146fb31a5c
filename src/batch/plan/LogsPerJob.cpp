/*
 * Sizes a group by division rounded up: 100 logs on 8 slots make (100 + 31) / 32 = 4.
 */
#include "batch/plan/LogsPerJob.h"

#include <algorithm>

namespace probe {

std::size_t logsPerJob(std::size_t logCount, std::size_t jobSlots) {
  constexpr std::size_t jobsPerSlot = 4;
  const std::size_t jobs = std::max<std::size_t>(jobSlots, 1) * jobsPerSlot;
  return std::clamp<std::size_t>((logCount + jobs - 1) / jobs, 1, largestLogsPerJob);
}

}  // namespace probe
