// Groups of logs per job: never empty, never larger than the largest, and never so large that a slot runs out of jobs while others still
// have several to do.

#include <gtest/gtest.h>

#include "batch/plan/LogsPerJob.h"

namespace probe {
namespace {

TEST(logsPerJob, KeepsEverySlotBusyInSmallGroups) {
  for (const std::size_t slots : {0, 1, 2, 3, 8, 64, 1000}) {
    for (const std::size_t logs : {1, 2, 7, 8, 9, 40, 100, 1000, 4096, 100000, 10000000}) {
      const std::size_t group = logsPerJob(logs, slots);
      const std::size_t jobs = (logs + group - 1) / group;
      const std::size_t busySlots = std::max<std::size_t>(slots, 1);
      SCOPED_TRACE(std::to_string(logs) + " logs, " + std::to_string(slots) + " slots: groups of " +
                   std::to_string(group));
      EXPECT_GE(group, 1u);
      EXPECT_LE(group, largestLogsPerJob);
      // As many jobs as slots at least, while there are logs for them.
      EXPECT_GE(jobs, std::min(logs, busySlots));
      // Groups of more than one log only where every slot gets two jobs or
      // more, so that the last jobs end close together.
      if (group > 1 && group < largestLogsPerJob) {
        EXPECT_GE(jobs, 2 * busySlots);
      }
    }
  }
}

}  // namespace
}  // namespace probe
