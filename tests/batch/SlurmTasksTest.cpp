// The logs of a Slurm array's tasks: every log once, in its order, in as
// many tasks as asked or as there are logs, evenly.

#include <gtest/gtest.h>

#include <numeric>

#include "batch/plan/SlurmTasks.h"

namespace probe {
namespace {

TEST(slurmTasks, CutsTheLogsInOrderIntoEvenRuns) {
  for (const std::size_t most : {1, 2, 3, 7, 64, 1000}) {
    for (const std::size_t count : {0, 1, 2, 7, 63, 64, 65, 1000}) {
      std::vector<std::size_t> numbers(count);
      // Places in the plan, from 1, some left out as a resumed batch has them.
      std::iota(numbers.begin(), numbers.end(), std::size_t{1});
      for (std::size_t& number : numbers) number *= 3;
      SCOPED_TRACE(std::to_string(count) + " logs, " + std::to_string(most) + " tasks at most");
      const std::vector<std::vector<std::size_t>> tasks = slurmTasks(numbers, most);
      EXPECT_EQ(tasks.size(), std::min(count, most));
      std::vector<std::size_t> joined;
      std::size_t shortest = count;
      std::size_t longest = 0;
      for (const std::vector<std::size_t>& task : tasks) {
        EXPECT_FALSE(task.empty());
        joined.insert(joined.end(), task.begin(), task.end());
        shortest = std::min(shortest, task.size());
        longest = std::max(longest, task.size());
      }
      EXPECT_EQ(joined, numbers);
      if (!tasks.empty()) {
        EXPECT_LE(longest - shortest, 1u);
      }
    }
  }
}

TEST(slurmTasks, SevenLogsInThreeTasks) {
  EXPECT_EQ(slurmTasks({1, 2, 3, 4, 5, 6, 7}, 3),
            (std::vector<std::vector<std::size_t>>{{1, 2}, {3, 4}, {5, 6, 7}}));
}

}  // namespace
}  // namespace probe
