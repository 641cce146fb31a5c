// How a switch answered its step, worked out by hand on small switches: the
// step's samples from the switch's own one to the end of its RMS window,
// times in whole milliseconds, errors as printed.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "kit/response/StepResponse.h"

namespace probe {
namespace {

// -ln(OS) / sqrt(pi² + ln²(OS)), the damping ratio of an overshoot fraction.
double zetaOf(double fraction) {
  const double log = std::log(fraction);
  return -log / std::sqrt(std::numbers::pi * std::numbers::pi + log * log);
}

struct Case {
  const char* label;
  std::vector<StepSample> samples;
  std::optional<StepResponse::Axis> axis;
  std::optional<double> step;
  std::optional<long long> deadTimeMs;
  std::optional<double> slewRatePeak;  // deg/s
  std::optional<double> overshoot;
  std::optional<double> overshootPercent;
  std::optional<long long> overshootMs;
  std::optional<double> dampingRatio;
};

constexpr auto azimuth = StepResponse::Axis::azimuth;
constexpr auto elevation = StepResponse::Axis::elevation;

void expectNear(const char* what, const std::optional<double>& got,
                const std::optional<double>& expected) {
  ASSERT_EQ(got.has_value(), expected.has_value()) << what;
  if (expected) {
    EXPECT_NEAR(*got, *expected, 1e-12 * std::max(1.0, std::fabs(*expected))) << what;
  }
}

TEST(StepResponse, HandMadeSwitches) {
  const Case cases[] = {
      // u: 10 10 8 4 0 -2 -1 0; the fall is steepest between 200 and 400 ms,
      // 40 arcsec/s; the overshoot 2 is 20 % of the step.
      {"ringing azimuth step",
       {{1000, 10, 1}, {1100, 10, 1}, {1200, 8, 1}, {1300, 4, 1}, {1400, 0, 1},
        {1500, -2, 1}, {1600, -1, 1}, {1700, 0, 1}},
       azimuth, 10, 200, 40.0 / 3600, 2, 20, 500, zetaOf(0.2)},
      // The same step from below: the sign of the error at the switch turns u.
      {"ringing azimuth step from below",
       {{1000, -10, 1}, {1100, -10, 1}, {1200, -8, 1}, {1300, -4, 1}, {1400, 0, 1},
        {1500, 2, 1}, {1600, 1, 1}, {1700, 0, 1}},
       azimuth, 10, 200, 40.0 / 3600, 2, 20, 500, zetaOf(0.2)},
      // Overdamped: no overshoot, so no overshoot time and no damping ratio.
      {"no overshoot",
       {{0, 10, 0}, {100, 5, 0}, {200, 2, 0}, {300, 1, 0}, {400, 0.5, 0}},
       azimuth, 10, 100, 50.0 / 3600, 0, 0, std::nullopt, std::nullopt},
      // The elevation's error is the larger: its u is -elevation. The second
      // sample comes at the same millisecond: no rate from that pair, and no
      // dead time at t0.
      {"elevation step",
       {{0, 1, -20}, {0, 1, -19}, {50, 1, -19.9}, {100, 1, -10}, {150, 1, 5},
        {200, 1, 2}},
       elevation, 20, 100, (15.0 / 0.05) / 3600, 5, 25, 150, zetaOf(0.25)},
      // Cut short at the switch's own sample: only the step is known.
      {"cut short at the switch", {{0, 3, -2}},
       azimuth, 3, std::nullopt, std::nullopt, 0, 0, std::nullopt, std::nullopt},
      // Cut short after two samples: what they tell.
      {"cut short after a sample", {{0, 3, -2}, {48, 2, -2}},
       azimuth, 3, 48, (1 / 0.048) / 3600, 0, 0, std::nullopt, std::nullopt},
      // A step of 0: no percentage, no ratio; the overshoot is still there.
      {"no step", {{0, 0, 0}, {100, -1, 0}, {200, 0, 0}},
       azimuth, 0, 100, (1 / 0.1) / 3600, 1, std::nullopt, 100, std::nullopt},
      // An overshoot larger than the step: no second-order estimate; the
      // first of two equal troughs counts.
      {"overshoot beyond the step", {{0, 2, 0}, {100, -3, 0}, {200, 0, 0}, {300, -3, 0}},
       azimuth, 2, 100, (5 / 0.1) / 3600, 3, 150, 100, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const StepResponse r = stepResponseOf(c.samples);
    EXPECT_EQ(r.axis, c.axis);
    expectNear("step", r.step, c.step);
    EXPECT_EQ(r.deadTimeMs, c.deadTimeMs);
    expectNear("slew rate", r.slewRatePeak, c.slewRatePeak);
    expectNear("overshoot", r.overshoot, c.overshoot);
    expectNear("overshoot %", r.overshootPercent, c.overshootPercent);
    EXPECT_EQ(r.overshootMs, c.overshootMs);
    expectNear("damping ratio", r.dampingRatio, c.dampingRatio);
  }
}

TEST(StepResponse, NoSamplesNoFigures) {
  const StepResponse r = stepResponseOf({});
  EXPECT_FALSE(r.axis || r.step || r.deadTimeMs || r.slewRatePeak || r.overshoot ||
               r.overshootPercent || r.overshootMs || r.dampingRatio);
}

}  // namespace
}  // namespace probe
