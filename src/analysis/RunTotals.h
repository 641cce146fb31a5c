#pragma once

#include <array>
#include <cstdint>

namespace probe {

// The counters and sums of a whole run, filled by the analysis and read by
// the run summary. The switch times and the position angle start at zero, so
// that runs with few switches print the same labels and angle every time.
struct RunTotals {
  std::int32_t switchCount = 0;  // accepted switches, left-out and cut-short ones included
  std::int32_t peakFailures = 0;
  std::int32_t stayPutFailures = 0;
  std::int32_t rmsFailures = 0;
  double sumCommandedAz = 0;  // of the settle samples, degrees
  double sumCommandedEl = 0;
  double sumSettleError = 0;  // total offsets of the settle samples, arcsec
  double sumSettleErrorSquared = 0;
  double sumTotalRms = 0;  // total RMS of the completed windows, arcsec
  double sumTotalRmsSquared = 0;
  std::array<double, 3> firstSwitchTimes{};  // times of switches 1, 2 and 3
  double positionAngle = 0;                  // degrees, set at every odd-numbered switch
};

}  // namespace probe
