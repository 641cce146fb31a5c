/*
 * Takes the mean and the sample deviation from the first values, then walks the later ones once,
 * updating the EWMA and both CUSUM sums and storing a point for each. The first EWMA above its
 * upper limit becomes the alarm, and a second pass over the stored points traces back to where the
 * rise began.
 */
#include "batch/season/ControlChart.h"

#include <algorithm>
#include <cmath>

namespace probe {
namespace {

// Needs at least one value, or the division is 0 / 0.
double meanOf(std::span<const double> values) {
  double sum = 0;
  for (const double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

}  // namespace

ControlChart controlChart(std::span<const double> values, std::size_t baseline) {
  ControlChart chart;
  if (baseline < 2 || values.size() <= baseline) return chart;
  const std::span<const double> first = values.first(baseline);
  // Equal values have no spread, whatever rounding the mean takes.
  const auto [low, high] = std::minmax_element(first.begin(), first.end());
  if (*low == *high) return chart;
  const double mean = meanOf(first);
  double squares = 0;
  for (const double v : first) squares += (v - mean) * (v - mean);
  const double sd = std::sqrt(squares / static_cast<double>(baseline - 1));
  chart.mean = mean;
  chart.sd = sd;

  // The EWMA's variance over sigma^2 tends to lambda / (2 - lambda).
  const double steadyVariance = chart::ewmaWeight / (1 + chart::ewmaCarry);
  double ewma = mean, up = 0, down = 0;
  for (std::size_t i = baseline; i < values.size(); ++i) {
    const double j = static_cast<double>(i - baseline + 1);
    const double x = values[i];
    ewma = chart::ewmaWeight * x + chart::ewmaCarry * ewma;
    // The limits widen with j: at j = 1 the width is 3 * sqrt(0.36 / 9) = 0.6 sd, and it tends to
    // 1 sd.
    const double width = chart::limitWidth * sd *
                         std::sqrt(steadyVariance * (1 - std::pow(chart::ewmaCarry, 2 * j)));
    const double z = (x - mean) / sd;
    up = std::max(0.0, up + z - chart::cusumSlack);
    down = std::max(0.0, down - z - chart::cusumSlack);
    const bool outOfControl = ewma > mean + width;
    chart.points.push_back({ewma, mean - width, mean + width, up, down, outOfControl});
    if (outOfControl && !chart.alarm) chart.alarm = i;
  }
  if (!chart.alarm) return chart;

  // The last value up to the alarm whose CUSUM up was 0.
  const std::size_t alarm = *chart.alarm;
  std::optional<std::size_t> lastZero;
  for (std::size_t i = baseline; i <= alarm; ++i) {
    if (chart.points[i - baseline].cusumUp == 0) lastZero = i;
  }
  // With a baseline of 5, an alarm at 9 and the last zero at 6, the change is 7.
  chart.change = !lastZero ? baseline : *lastZero == alarm ? alarm : *lastZero + 1;
  chart.meanAfter = meanOf(values.subspan(*chart.change));
  return chart;
}

}  // namespace probe
