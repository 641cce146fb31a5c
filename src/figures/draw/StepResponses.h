#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/response/StepResponse.h"
#include "text/files/NewTextFile.h"

namespace probe {

// A point of a curve to draw.
struct CurvePoint {
  double x = 0;
  double y = 0;
};

// The points of `curve` worth drawing: its first and last, and the others
// that the straight line between their kept neighbours would miss by more
// than `tolerance` in y. A point out of x order is always kept.
std::vector<CurvePoint> thinnedCurve(std::span<const CurvePoint> curve, double tolerance);

// Every switch's step response overlaid, step-responses.svg: u / step
// against the time after the switch, odd and even switches in two colours,
// 0 marked. Its data is written to files in the figures' folder switch by
// switch, not held, and gnuplot draws it a few hundred curves at a time
// onto the same axes, so that neither this program nor gnuplot holds more
// than that, however long the run.
class StepResponses {
 public:
  static constexpr std::string_view fileName = "step-responses.svg";
  // Curves of one parity in one gnuplot plot.
  static constexpr int curvesPerPlot = 250;

  explicit StepResponses(std::string folder);

  // The switch's step samples (from its own sample on) and its response.
  void add(int number, std::span<const StepSample> step, const StepResponse& response);

  // Closes the data and returns the gnuplot commands that draw the picture,
  // its title led by `runTitle` (fit for display).
  std::string commands(std::string_view runTitle);
  // Removes the data once the picture is drawn.
  void removeData();

 private:
  std::string folder_;
  // Even and odd switches' curves apart: gnuplot draws a file whole far
  // faster than it passes over the other parity's points.
  std::optional<NewTextFile> data_[2];
  int curves_[2] = {};
  std::vector<std::string> written_;
  double lowest_ = 0;
  double highest_ = 1;
  double latest_ = 0;
  std::vector<CurvePoint> curve_;
};

}  // namespace probe
