#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace probe {

// One sample of a switch's step as the plot data prints it: its time in
// whole milliseconds and its azimuth and elevation errors (arcsec).
struct StepSample {
  long long ms = 0;
  double azimuth = 0;
  double elevation = 0;
};

// How the antenna answered one commanded step, from the axis with the
// larger error at the switch. With u the error of that axis, signed so that
// it starts at or above 0 (an overshoot makes it negative):
struct StepResponse {
  enum class Axis { azimuth, elevation };
  std::optional<Axis> axis;                // none without samples
  std::optional<double> step;              // u at the switch, arcsec
  std::optional<long long> deadTimeMs;     // first later u <= 0.99 step
  std::optional<double> slewRatePeak;      // largest fall of u per second, deg/s
  std::optional<double> overshoot;         // max(0, largest -u), arcsec
  std::optional<double> overshootPercent;  // of the step; none for a step of 0
  std::optional<long long> overshootMs;    // first sample of the largest -u
  std::optional<double> dampingRatio;      // second-order estimate from the overshoot
};

std::string_view axisName(StepResponse::Axis axis);

// The step's samples run from the switch's own sample (the first) to the end
// of its RMS window, in the plot data's order; times after the switch are
// their milliseconds minus the first's.
StepResponse stepResponseOf(std::span<const StepSample> samples);

}  // namespace probe
