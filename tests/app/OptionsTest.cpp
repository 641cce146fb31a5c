/*
 * Checks by exact value three small helpers: the timing chosen for an antenna type, the in-place
 * upper-casing of a string, and the report name derived from a log name. The tests share no state.
 * Times are compared without a tolerance, so a change from single to double precision in a stored
 * constant fails here.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AntennaTiming.h"
#include "app/OutputSetup.h"
#include "app/upper.h"

namespace probe {
namespace {

TEST(AntennaTiming, CompactTypeUsesSinglePrecisionTimes) {
  // This is the single-precision 1.8 widened to double; a constant held as the double 1.8 would
  // not be equal to it.
  EXPECT_EQ(timingFor("OBX ").settleTime, 1.7999999523162842);
  EXPECT_EQ(timingFor("OBX").rmsWindowStart, 2.299999952316284);
  EXPECT_EQ(timingFor("Main").settleTime, 1.5);
  EXPECT_EQ(timingFor("obx").settleTime, 1.5);  // only the stored upper-case type counts
  EXPECT_EQ(compactTiming.settleTime + 0.5, compactTiming.rmsWindowStart);
  EXPECT_EQ(mainTiming.settleTime + 0.5, mainTiming.rmsWindowStart);
}

TEST(Upper, ChangesAsciiLettersOnly) {
  std::string field = "obx7 pm-\xe9z ";
  upper(field);
  EXPECT_EQ(field, "OBX7 PM-\xe9Z ");
}

TEST(DefaultReportName, ReplacesWhatFollowsTheLastDot) {
  // Without a dot the first character stays: "posdat" gives "p" and "pchk". A dot in a folder's
  // name counts too, as "dir.v2/pos" shows.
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
