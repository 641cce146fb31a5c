#include "kit/settling/Percentiles.h"

#include <algorithm>
#include <cmath>

namespace probe {
namespace {

// The point between two values as numpy takes it: from below for the first
// half of the way, from above for the rest, so that the ends are exact.
double between(double below, double above, double fraction) {
  const double difference = above - below;
  return fraction >= 0.5 ? above - difference * (1 - fraction) : below + difference * fraction;
}

double sortedPercentile(const std::vector<double>& sorted, double p) {
  const double rank = static_cast<double>(sorted.size() - 1) * (p / 100);
  const double lower = std::floor(rank);
  const auto at = static_cast<std::size_t>(lower);
  if (at + 1 >= sorted.size()) return sorted.back();
  return between(sorted[at], sorted[at + 1], rank - lower);
}

}  // namespace

std::optional<double> percentile(std::vector<double> values, double p) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  return sortedPercentile(values, p);
}

Spread spreadOf(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  return {sortedPercentile(values, 50), sortedPercentile(values, 90), values.back()};
}

}  // namespace probe
