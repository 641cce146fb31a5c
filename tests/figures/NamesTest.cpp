// Names the figures derive: the report's from the log's, the pictures', and
// the log's from the failure log that every run appends to.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "figures/ClockTime.h"
#include "figures/LastLoggedInput.h"
#include "figures/SwitchFigureName.h"
#include "support/TempDir.h"

namespace probe::figures {
namespace {

using probe::testing::TempDir;
using probe::testing::writeFile;

TEST(SwitchFigureName, KeepsSwitchOrderInAListing) {
  EXPECT_EQ(switchFigureName(3), "switch-0003.svg");
  EXPECT_EQ(switchFigureName(9999), "switch-9999.svg");
  EXPECT_EQ(switchFigureName(10000), "switch-10000.svg");
}

TEST(ClockTime, ShowsTheTimeOfDay) {
  const std::pair<double, std::string> cases[] = {
      {43200.48, "12:00:00.480"}, {0, "00:00:00.000"},         {86399.9996, "00:00:00.000"},
      {86401.2, "00:00:01.200"},  {3599.9994, "00:59:59.999"},
  };
  for (const auto& [seconds, clock] : cases) EXPECT_EQ(clockTime(seconds), clock) << seconds;
}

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
}  // namespace probe::figures
