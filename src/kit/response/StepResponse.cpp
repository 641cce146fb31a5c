/*
 * Reduces the samples of one commanded step to figures of how the antenna answered it. One pass
 * over the signed error of the chosen axis finds the dead time, the peak slew rate and the deepest
 * overshoot; the percentage and the damping ratio are then derived from that overshoot and the
 * step.
 */
#include "kit/response/StepResponse.h"

#include <cmath>
#include <numbers>

namespace probe {

std::string_view axisName(StepResponse::Axis axis) {
  return axis == StepResponse::Axis::azimuth ? "azimuth" : "elevation";
}

StepResponse stepResponseOf(std::span<const StepSample> samples) {
  StepResponse response;
  if (samples.empty()) return response;
  const StepSample& first = samples.front();
  const bool azimuth = std::fabs(first.azimuth) >= std::fabs(first.elevation);
  response.axis = azimuth ? StepResponse::Axis::azimuth : StepResponse::Axis::elevation;
  const auto error = [azimuth](const StepSample& s) { return azimuth ? s.azimuth : s.elevation; };
  const double sign = error(first) < 0 ? -1.0 : 1.0;
  const auto u = [&](const StepSample& s) { return sign * error(s); };

  const double step = u(first);
  response.step = step;
  double largestFall = -1;  // of -u, the overshoot side
  const StepSample* deepest = nullptr;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const StepSample& s = samples[i];
    if (!response.deadTimeMs && s.ms > first.ms && u(s) <= 0.99 * step) {
      response.deadTimeMs = s.ms - first.ms;
    }
    if (i > 0 && s.ms > samples[i - 1].ms) {
      // A fall of 360 arcsec in 100 ms is 3600 arcsec per second, which is 1 deg/s.
      const double rate = (u(samples[i - 1]) - u(s)) / ((s.ms - samples[i - 1].ms) / 1000.0) / 3600;
      if (!response.slewRatePeak || rate > *response.slewRatePeak) response.slewRatePeak = rate;
    }
    // The strict comparison keeps the first of equally deep samples.
    if (deepest == nullptr || -u(s) > largestFall) {
      largestFall = -u(s);
      deepest = &s;
    }
  }
  const double overshoot = std::max(0.0, largestFall);
  response.overshoot = overshoot;
  if (overshoot > 0) response.overshootMs = deepest->ms - first.ms;
  if (step == 0) return response;
  response.overshootPercent = 100 * overshoot / step;
  const double fraction = overshoot / step;
  // A fraction of 0 has no finite logarithm, and 1 or more would not give a positive ratio. An
  // overshoot of 16.3 % has a logarithm of about -1.81 and gives about 0.5.
  if (step > 0 && fraction > 0 && fraction < 1) {
    const double log = std::log(fraction);
    response.dampingRatio = -log / std::sqrt(std::numbers::pi * std::numbers::pi + log * log);
  }
  return response;
}

}  // namespace probe
