/*
 * Checks the times chosen for each antenna type, to the last digit.
 */
#include <gtest/gtest.h>

#include <string>

#include "analysis/AntennaTiming.h"

namespace probe {
namespace {

TEST(AntennaTiming, CompactTypeUsesSinglePrecisionTimes) {
  // 1.8 held as a float and widened to double gives this value, so 1.8 itself would not be equal;
  // the trailing blank makes no difference.
  EXPECT_EQ(timingFor("OBX ").settleTime, 1.7999999523162842);
  EXPECT_EQ(timingFor("OBX").rmsWindowStart, 2.299999952316284);
  EXPECT_EQ(timingFor("Main").settleTime, 1.5);
  EXPECT_EQ(timingFor("obx").settleTime, 1.5);  // only the stored upper-case type counts
  EXPECT_EQ(compactTiming.settleTime + 0.5, compactTiming.rmsWindowStart);
  EXPECT_EQ(mainTiming.settleTime + 0.5, mainTiming.rmsWindowStart);
}

}  // namespace
}  // namespace probe
