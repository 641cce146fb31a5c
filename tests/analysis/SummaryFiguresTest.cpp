#include <gtest/gtest.h>

#include <cmath>

#include "analysis/SummaryFigures.h"

namespace probe {
namespace {

RunTotals fourSwitches() {
  RunTotals t;
  t.switchCount = 4;
  t.sumCommandedAz = 800.0;
  t.sumCommandedEl = 120.0;
  t.sumSettleError = 6.0;
  t.sumSettleErrorSquared = 16.0;
  t.sumTotalRms = 1.2;
  t.sumTotalRmsSquared = 0.64;
  t.firstSwitchTimes = {100.0, 110.0, 130.0};  // longer after switch 2: even ones are ON
  return t;
}

TEST(SummaryFigures, MeansAndRootMeanSquaresOverEverySwitch) {
  const SummaryFigures f = SummaryFigures::of(fourSwitches(), {});
  EXPECT_EQ(f.divisor, 4);
  EXPECT_EQ(f.meanAz, 200.0);
  EXPECT_EQ(f.meanEl, 30.0);
  EXPECT_EQ(f.meanSettleError, 1.5);
  EXPECT_EQ(f.settleRms, 2.0);
  EXPECT_DOUBLE_EQ(f.meanRms, 0.3);
  EXPECT_DOUBLE_EQ(f.rmsOfRms, 0.4);
  EXPECT_TRUE(f.evenSwitchesOn);
  EXPECT_FALSE(f.errorsFarTooLarge);
}

// Only one parity is measured, but the sums still span the switches of that
// parity: the divisor is half the count, rounded down.
TEST(SummaryFigures, AParitySelectionHalvesTheDivisor) {
  RunTotals t = fourSwitches();
  t.switchCount = 5;
  for (const SwitchSelection selection :
       {SwitchSelection{10000, true, false}, SwitchSelection{10000, false, true},
        SwitchSelection{10000, true, true}}) {
    const SummaryFigures f = SummaryFigures::of(t, selection);
    EXPECT_EQ(f.divisor, 2);
    EXPECT_EQ(f.meanAz, 400.0);
    EXPECT_EQ(f.settleRms, std::sqrt(8.0));
  }
  EXPECT_EQ(SummaryFigures::of(t, {}).divisor, 5);
}

TEST(SummaryFigures, WithoutSwitchesTheFiguresAreNotANumberOrInfinite) {
  RunTotals t;
  const SummaryFigures none = SummaryFigures::of(t, {});
  EXPECT_EQ(none.divisor, 0);
  EXPECT_TRUE(std::isnan(none.meanAz));
  EXPECT_TRUE(std::isnan(none.settleRms));
  EXPECT_TRUE(std::isnan(none.rmsOfRms));
  EXPECT_FALSE(none.errorsFarTooLarge);  // NaN never asks for advice
  // One switch left out by the selection: sums without a divisor.
  t.switchCount = 1;
  t.sumCommandedAz = 180.0;
  t.sumSettleErrorSquared = 4.0;
  const SummaryFigures one = SummaryFigures::of(t, {10000, false, true});
  EXPECT_EQ(one.divisor, 0);
  EXPECT_EQ(one.meanAz, INFINITY);
  EXPECT_EQ(one.settleRms, INFINITY);
  EXPECT_TRUE(std::isnan(one.rmsOfRms));  // no window completed
  EXPECT_FALSE(one.errorsFarTooLarge);    // the NaN is the larger in an ordered comparison
  t.sumTotalRmsSquared = 0.25;
  EXPECT_TRUE(SummaryFigures::of(t, {10000, false, true}).errorsFarTooLarge);
}

// The ON position is where the antenna dwelt longer: compared from the
// first three switch times, which start at zero.
TEST(SummaryFigures, TheLongerDwellTellsWhichSwitchesWentOn) {
  RunTotals t = fourSwitches();
  t.firstSwitchTimes = {100.0, 120.0, 130.0};
  EXPECT_FALSE(SummaryFigures::of(t, {}).evenSwitchesOn);
  t.firstSwitchTimes = {100.0, 110.0, 120.0};  // equal dwells: odd ones are ON
  EXPECT_FALSE(SummaryFigures::of(t, {}).evenSwitchesOn);
  t.firstSwitchTimes = {};  // no switch at all
  EXPECT_FALSE(SummaryFigures::of(t, {}).evenSwitchesOn);
  t.firstSwitchTimes = {100.0, 0.0, 0.0};  // one switch
  EXPECT_TRUE(SummaryFigures::of(t, {}).evenSwitchesOn);
}

TEST(SummaryFigures, AdviceWhenEitherRootMeanSquareIsAboveTen) {
  RunTotals t = fourSwitches();
  t.sumSettleErrorSquared = 4 * 100.0;  // exactly 10: not above
  EXPECT_FALSE(SummaryFigures::of(t, {}).errorsFarTooLarge);
  t.sumSettleErrorSquared = 4 * 100.5;
  EXPECT_TRUE(SummaryFigures::of(t, {}).errorsFarTooLarge);
  t = fourSwitches();
  t.sumTotalRmsSquared = 4 * 121.0;
  EXPECT_TRUE(SummaryFigures::of(t, {}).errorsFarTooLarge);
}

}  // namespace
}  // namespace probe
