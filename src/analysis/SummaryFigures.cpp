/*
 * Derives the summary's means, root mean squares and two yes-or-no findings from the run totals in
 * a single pass, leaving the totals unchanged.
 */
#include "analysis/SummaryFigures.h"

#include <cmath>

namespace probe {

SummaryFigures SummaryFigures::of(const RunTotals& t, const SwitchSelection& selection) {
  SummaryFigures f;
  f.divisor = selection.halves() ? t.switchCount / 2 : t.switchCount;
  const double d = f.divisor;
  f.meanAz = t.sumCommandedAz / d;
  f.meanEl = t.sumCommandedEl / d;
  f.meanSettleError = t.sumSettleError / d;
  f.settleRms = std::sqrt(t.sumSettleErrorSquared / d);
  f.meanRms = t.sumTotalRms / d;
  f.rmsOfRms = std::sqrt(t.sumTotalRmsSquared / d);
  const auto& times = t.firstSwitchTimes;
  // Compares the second dwell with the first: times 50, 70 and 80 give 10 against 20, hence false.
  f.evenSwitchesOn = times[2] - times[1] > times[1] - times[0];
  // Ordered comparisons: a NaN figure never asks for advice.
  const double larger = f.settleRms >= f.rmsOfRms ? f.settleRms : f.rmsOfRms;
  f.errorsFarTooLarge = larger > 10;
  return f;
}

}  // namespace probe
