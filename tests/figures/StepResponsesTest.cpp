// Thinning a step response's curve for drawing: what is dropped lies within
// the tolerance of what is drawn, and a settled curve shrinks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "figures/draw/StepResponses.h"

namespace probe {
namespace {

constexpr double tolerance = 0.001;

// Every point of `curve` that `kept` dropped lies within the tolerance in y
// of the line between the kept points around it; `kept` is a subsequence of
// `curve` with its first and last point.
void expectDrawnWithinTolerance(const std::vector<CurvePoint>& curve,
                                const std::vector<CurvePoint>& kept) {
  ASSERT_FALSE(kept.empty());
  std::size_t next = 0;  // the kept point not yet matched
  std::size_t before = 0;
  for (std::size_t i = 0; i < curve.size(); ++i) {
    if (next < kept.size() && curve[i].x == kept[next].x && curve[i].y == kept[next].y) {
      before = next++;
      continue;
    }
    ASSERT_LT(next, kept.size()) << "point " << i << " dropped after the last kept one";
    ASSERT_GT(i, 0u) << "the first point dropped";
    const CurvePoint from = kept[before];
    const CurvePoint to = kept[next];
    ASSERT_LE(from.x, curve[i].x) << i;
    ASSERT_LE(curve[i].x, to.x) << i;
    const double onLine =
        to.x == from.x ? from.y : from.y + (to.y - from.y) * (curve[i].x - from.x) / (to.x - from.x);
    EXPECT_LE(std::abs(curve[i].y - onLine), tolerance + 1e-12) << "point " << i;
  }
  EXPECT_EQ(next, kept.size()) << "a kept point is not the curve's";
  EXPECT_EQ(kept.back().x, curve.back().x);
}

std::vector<CurvePoint> sampled(int count, double (*u)(double)) {
  std::vector<CurvePoint> curve;
  for (int i = 0; i < count; ++i) curve.push_back({i * 0.048, u(i * 0.048)});
  return curve;
}

TEST(ThinnedCurve, KeepsEveryPointOffTheDrawnLineAndDropsTheSettledTail) {
  struct Case {
    std::string name;
    std::vector<CurvePoint> curve;
    std::size_t mostKept;
  };
  const Case cases[] = {
      {"ringing then settled", sampled(84, [](double t) { return std::exp(-3 * t) * std::cos(8 * t); }),
       40},
      {"a straight fall", sampled(84, [](double t) { return 1 - t / 4; }), 2},
      {"flat at zero", sampled(84, [](double) { return 0.0; }), 2},
      {"noise at the tolerance's scale",
       sampled(84, [](double t) { return 0.002 * std::sin(40 * t); }), 84},
      {"a repeated time",
       {{0, 1}, {0.048, 0.5}, {0.048, 0.4}, {0.096, 0.2}, {0.144, 0}}, 5},
      {"a time out of order", {{0, 1}, {0.1, 0.5}, {0.05, 0.75}, {0.2, 0}, {0.3, 0}}, 5},
      {"one point", {{0, 1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<CurvePoint> kept = thinnedCurve(c.curve, tolerance);
    expectDrawnWithinTolerance(c.curve, kept);
    EXPECT_LE(kept.size(), c.mostKept);
  }
  EXPECT_TRUE(thinnedCurve({}, tolerance).empty());
}

TEST(ThinnedCurve, KeepsAPointOutOfTimeOrderEvenOnTheLine) {
  // (0.05, 0.5) lies on the line from (0, 1) to (0.1, 0)... of a curve that
  // went back in time, which the line would not show.
  const std::vector<CurvePoint> curve = {{0, 1}, {0.1, 0}, {0.05, 0.5}, {0.2, 0}};
  EXPECT_EQ(thinnedCurve(curve, tolerance).size(), 4u);
}

}  // namespace
}  // namespace probe
