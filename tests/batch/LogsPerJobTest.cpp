// Groups of logs per job: few jobs where one would do, never fewer jobs than
// keep every slot busy, never a group so large that a stop loses much.

#include <gtest/gtest.h>

#include "batch/plan/LogsPerJob.h"

namespace probe {
namespace {

TEST(logsPerJob, KeepsEverySlotBusyWithFewJobs) {
  struct Case {
    std::size_t logs, slots, group;
  };
  const Case cases[] = {
      {1, 2, 1},     {8, 2, 1},     {9, 2, 2},       {40, 2, 5},
      {1000, 2, 32}, {1000, 64, 4}, {100000, 2, 32}, {5, 0, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(logsPerJob(c.logs, c.slots), c.group) << c.logs << " logs, " << c.slots << " slots";
  }
}

}  // namespace
}  // namespace probe
