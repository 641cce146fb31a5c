// Percentiles as numpy.percentile gives them by default (linear between the
// closest ranks), worked out by hand.

#include <gtest/gtest.h>

#include <vector>

#include "kit/settling/Percentiles.h"

namespace probe {
namespace {

TEST(Percentiles, LinearBetweenTheClosestRanks) {
  struct Case {
    std::vector<double> values;
    double p;
    double expected;
  };
  const Case cases[] = {
      {{1.5}, 50, 1.5},
      {{1.5}, 90, 1.5},
      {{2.0, 1.0}, 50, 1.5},  // order does not matter
      {{1.0, 2.0}, 90, 1.9},  // rank 0.9: 1 + 0.9 * (2 - 1)
      {{1.0, 2.0}, 100, 2.0},
      {{1.0, 2.0}, 0, 1.0},
      {{5, 1, 4, 2, 3}, 50, 3},              // rank 2
      {{5, 1, 4, 2, 3}, 90, 4.6},            // rank 3.6: 4 + 0.6 * 1, from above as numpy does
      {{1.2, 1.2, 1.2, 1.8, 2.4}, 50, 1.2},  // ties
      {{1.2, 1.2, 1.2, 1.8, 2.4}, 90, 2.16},
      {{1.2, 1.2, 1.2, 1.8, 2.4}, 70, 1.68},
  };
  for (const Case& c : cases) {
    const std::optional<double> value = percentile(c.values, c.p);
    ASSERT_TRUE(value.has_value());
    EXPECT_DOUBLE_EQ(*value, c.expected) << c.p;
  }
  EXPECT_EQ(percentile({}, 50), std::nullopt);
}

TEST(Percentiles, BitForBitAsNumpy) {
  // numpy.percentile([1.536, 1.584, 1.632, 1.68, 1.776], [50, 90]) and the
  // largest, printed with repr().
  const Spread spread = spreadOf({1.68, 1.536, 1.776, 1.632, 1.584});
  EXPECT_EQ(*spread.p50, 1.632);
  EXPECT_EQ(*spread.p90, 1.7376);
  EXPECT_EQ(*spread.max, 1.776);
}

}  // namespace
}  // namespace probe
