#pragma once

#include <optional>
#include <vector>

namespace probe {

// The p-th percentile (0 to 100) of the values, interpolated linearly
// between the two closest ranks, as numpy, pandas and R compute it by
// default, to the last bit; none for no values. NaN never counts: the
// caller leaves it out.
std::optional<double> percentile(std::vector<double> values, double p);

// The median, the 90th percentile and the largest of some values.
struct Spread {
  std::optional<double> p50;
  std::optional<double> p90;
  std::optional<double> max;
};
Spread spreadOf(std::vector<double> values);

}  // namespace probe
