#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "log/CarryPastMidnight.h"
#include "log/StampCleaning.h"

namespace probe {
namespace {

struct CleanCase {
  const char* line;
  const char* record;
};

class Clean : public ::testing::TestWithParam<CleanCase> {};

TEST_P(Clean, NormalisesTheTimeStamp) {
  std::string record = "left over from an earlier record";
  clean(GetParam().line, record);
  EXPECT_EQ(record, GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, Clean,
    ::testing::Values(
        // Time-only form: the two separators become blanks, nothing is removed.
        CleanCase{"12:00:03.216 1 2", "12 00 03.216 1 2"},
        CleanCase{"23-59-58.5,1", "23 59 58.5,1"},
        // Date-and-time form with a fourth decimal: it is dropped.
        CleanCase{"2026-03-14T12:00:03.2164 1 2", "12 00 03.216 1 2"},
        // A zone letter right after the seconds is dropped as well.
        CleanCase{"2026-03-14T12:00:03.216Z 1 2", "12 00 03.216 1 2"},
        // Three decimals and a blank: character 24 is the separator and stays.
        CleanCase{"2026-03-14T12:00:03.216 123.5 45", "12 00 03.216 123.5 45"},
        // Fewer decimals: the next value keeps all its digits.
        CleanCase{"2026-03-14T12:00:03.2 123.5 45", "12 00 03.2 123.5 45"},
        CleanCase{"2026-03-14T12:00:03.216\t1", "12 00 03.216\t1"},
        // Whole seconds: the blank or tab after them stands among characters
        // 18 to 24, so character 24, the point of the next value, stays.
        CleanCase{"2026-03-01T12:00:01 180.0 45.0 0 0 180.0 45.0",
                  "12 00 01 180.0 45.0 0 0 180.0 45.0"},
        CleanCase{"2026-03-01T12:00:01\t180.0 45.0", "12 00 01\t180.0 45.0"},
        // Short lines read as blanks where they end.
        CleanCase{"2026-03-14T12:00", "12 00"}, CleanCase{"1:", "1:"}, CleanCase{"", ""},
        CleanCase{"12:3", "12 3"}));

TEST(CarryPastMidnight, AddsWholeDaysToEarlierTimes) {
  const double reference = 23 * 3600 + 59 * 60 + 58.0;
  EXPECT_EQ(carryPastMidnight(1.5, reference), 86400 + 1.5);
  EXPECT_EQ(carryPastMidnight(reference, reference), reference);  // equal: no carry
  EXPECT_EQ(carryPastMidnight(reference + 1, reference), reference + 1);
  EXPECT_EQ(carryPastMidnight(100.0, 200.0), 86500.0);  // out of order on the same day
  EXPECT_EQ(carryPastMidnight(-86400.0 * 3 + 5, 10.0), 86400.0 + 5);  // several days at once
  EXPECT_GE(carryPastMidnight(-1e300, 10.0), 10.0);  // a corrupt stamp costs no loop
  EXPECT_EQ(carryPastMidnight(-INFINITY, 10.0), -INFINITY);
  EXPECT_TRUE(std::isnan(carryPastMidnight(NAN, 10.0)));
  EXPECT_EQ(carryPastMidnight(5.0, INFINITY), 5.0);
}

}  // namespace
}  // namespace probe
