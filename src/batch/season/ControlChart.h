#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace probe {

// An EWMA chart with CUSUM sums over one figure of a series of logs in time
// order, against a baseline of the first logs: it tells when the figure has
// risen above what the baseline makes likely, and from which log on.
namespace chart {
inline constexpr double ewmaWeight = 0.2;  // lambda: each value's weight in the EWMA
inline constexpr double ewmaCarry = 0.8;   // 1 - lambda, as written
inline constexpr double limitWidth = 3;  // the limits' distance, in the EWMA's standard deviations
inline constexpr double cusumSlack = 0.5;  // k: the drift the CUSUM sums forgive, in sigma
}  // namespace chart

// The chart at one value after the baseline.
struct ChartPoint {
  double ewma = 0;
  double lowerLimit = 0;
  double upperLimit = 0;
  double cusumUp = 0;  // in units of the baseline's sigma
  double cusumDown = 0;
  bool outOfControl = false;  // the EWMA above its upper limit
};

struct ControlChart {
  // Of the baseline, when there is a chart.
  std::optional<double> mean;
  std::optional<double> sd;  // sample standard deviation (n - 1)
  // One per value after the baseline, in order; none at all when there is no
  // chart: no more values than the baseline, a baseline of fewer than two,
  // or one whose values are all the same (sigma 0).
  std::vector<ChartPoint> points;
  // Indices into the values. The alarm is the first value out of control;
  // the change, the value after the last one whose CUSUM up was 0, looking
  // from the first value after the baseline up to the alarm (the alarm itself
  // when its CUSUM up is 0, the first after the baseline when none was).
  std::optional<std::size_t> alarm;
  std::optional<std::size_t> change;
  // The mean of the values from the change to the last.
  std::optional<double> meanAfter;
};

// The chart over `values` in time order, the first `baseline` of them the
// baseline: z_j = 0.2 x_j + 0.8 z_(j-1) from z_0 = mean, its limits
// mean -/+ 3 sigma sqrt(0.2 / 1.8 (1 - 0.8^(2j))), and
// C+_j = max(0, C+_(j-1) + (x_j - mean) / sigma - 0.5),
// C-_j = max(0, C-_(j-1) - (x_j - mean) / sigma - 0.5) from 0.
ControlChart controlChart(std::span<const double> values, std::size_t baseline);

}  // namespace probe
