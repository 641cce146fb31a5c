// The log's name from the failure log that every run appends to: the name
// on the last run's line, line feeds and all.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "kit/finished/LastLoggedInput.h"
#include "support/TempDir.h"

namespace probe {
namespace {

using probe::testing::TempDir;
using probe::testing::writeFile;

TEST(LastLoggedInput, IsTheNameOnTheLastRunsLine) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {" 1 0 2    position.dat\n", "position.dat"},
      {" 1 0 2    first.dat\n 0 0 0    second.dat\n", "second.dat"},
      {" 10 200 3    with  blanks .dat\n", "with  blanks .dat"},
      {" 0 0 0    pos\nwith\nline feeds.dat\n", "pos\nwith\nline feeds.dat"},
      {" 0 0 0    last line without its end", "last line without its end"},
      {"", std::nullopt},
      {"no run's line\n", std::nullopt},
  };
  for (const auto& [content, name] : cases) {
    TempDir dir;
    writeFile(dir.file("AnalysisFailures.All"), content);
    EXPECT_EQ(lastLoggedInput(dir.file("AnalysisFailures.All")), name) << content;
  }
  TempDir dir;
  EXPECT_EQ(lastLoggedInput(dir.file("AnalysisFailures.All")), std::nullopt);
}

}  // namespace
}  // namespace probe
