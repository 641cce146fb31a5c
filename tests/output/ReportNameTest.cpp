/*
 * Pins the report name derived from an input name: what follows the last dot becomes pchk, even
 * when that dot belongs to a folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "output/ReportName.h"

namespace probe {
namespace {

TEST(DefaultReportName, ReplacesWhatFollowsTheLastDot) {
  // With no dot, only the first character is kept: posdat gives ppchk.
  const std::pair<const char*, const char*> cases[] = {
      {"position.dat", "position.pchk"},
      {"run.1.dat", "run.1.pchk"},
      {"posdat", "ppchk"},
      {"x", "xpchk"},
      {".dat", ".pchk"},
      {"dir.v2/pos", "dir.pchk"},
      {"pos.pchk", "pos.pchk"},
      {"a.", "a.pchk"},
      {"/data/logs/position.dat", "/data/logs/position.pchk"},
  };
  for (const auto& [input, report] : cases) EXPECT_EQ(defaultReportName(input), report) << input;
  const std::string longName = std::string(100, 'n') + ".dat";
  EXPECT_EQ(defaultReportName(longName), std::string(100, 'n') + ".pchk");  // names are not cut
}

}  // namespace
}  // namespace probe
