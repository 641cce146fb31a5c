// The failure log collects one line per run in the working directory, also
// when several runs end at the same moment.

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "support/Logs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace probe::testing {
namespace {

namespace fs = std::filesystem;

TEST(SharedFailureLog, TwoRunsAppendTwoLines) {
  TempDir dir;
  writeFile(dir.file("position.dat"), threeSwitchLog());
  for (int run = 0; run < 2; ++run) {
    const ProgramResult result = runProgram({dir.path().string(), {"position.dat"}, "", {}});
    ASSERT_EQ(result.status, 0) << result.err;
  }
  EXPECT_EQ(readFile(dir.file("AnalysisFailures.All")),
            " 1 1 2    position.dat\n 1 1 2    position.dat\n");
}

TEST(SharedFailureLog, RunsEndingTogetherWriteWholeLines) {
  TempDir shared;
  const std::string failureLog = shared.file("AnalysisFailures.All");
  constexpr int runs = 8;
  std::vector<std::unique_ptr<TempDir>> dirs;
  std::vector<std::future<ProgramResult>> results;
  // Each run has its own working directory; their failure logs are one file.
  // A long input name makes each line long enough to show any interleaving.
  const std::string name = std::string(200, 'n') + ".dat";
  for (int i = 0; i < runs; ++i) {
    dirs.push_back(std::make_unique<TempDir>());
    writeFile(dirs.back()->file(name), threeSwitchLog());
    fs::create_symlink(failureLog, dirs.back()->file("AnalysisFailures.All"));
    results.push_back(std::async(std::launch::async, [dir = dirs.back()->path().string(), name] {
      return runProgram({dir, {name}, "", {}});
    }));
  }
  for (auto& r : results) EXPECT_EQ(r.get().status, 0);
  std::string expected;
  for (int i = 0; i < runs; ++i) expected += " 1 1 2    " + name + "\n";
  EXPECT_EQ(readFile(failureLog), expected);
}

}  // namespace
}  // namespace probe::testing
