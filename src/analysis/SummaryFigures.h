#pragma once

#include <cstdint>

#include "analysis/RunTotals.h"
#include "analysis/SwitchSelection.h"

namespace probe {

// The figures of a run's summary, worked out from its totals. Nothing guards
// the divisor: a run without switches divides by zero and gives NaN or
// infinities, which the summary prints as such.
struct SummaryFigures {
  // The switches the means are taken over: with a parity selection half of
  // them, rounded down.
  std::int32_t divisor = 0;
  double meanAz = 0;  // commanded position of the settle samples, degrees
  double meanEl = 0;
  double meanSettleError = 0;  // total error at the settle time, arcsec
  double settleRms = 0;        // its root mean square
  double meanRms = 0;          // total RMS of the windows, arcsec
  double rmsOfRms = 0;         // its root mean square
  // The antenna dwelt longer after switch 2 than after switch 1: the even
  // switches went to the ON position.
  bool evenSwitchesOn = false;
  // The larger of the two root mean squares is above 10 arcsec: the analysis
  // is better repeated with fewer switches.
  bool errorsFarTooLarge = false;

  static SummaryFigures of(const RunTotals& totals, const SwitchSelection& selection);
};

}  // namespace probe
