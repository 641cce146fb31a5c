#pragma once

#include <span>
#include <string>
#include <string_view>

#include "kit/response/StepResponse.h"
#include "text/files/NewTextFile.h"

namespace probe {

// Every switch's step response overlaid, step-responses.svg: u / step
// against the time after the switch, odd and even switches in two colours,
// 0 marked. Its data is written to a file in the figures' folder switch by
// switch, not held.
class StepResponses {
 public:
  static constexpr std::string_view fileName = "step-responses.svg";

  explicit StepResponses(std::string folder);

  // The switch's step samples (from its own sample on) and its response.
  void add(int number, std::span<const StepSample> step, const StepResponse& response);

  // Closes the data and returns the gnuplot commands that draw the picture.
  std::string commands();
  // Removes the data once the picture is drawn.
  void removeData();

 private:
  // Even and odd switches' curves apart: gnuplot draws a file whole far
  // faster than it passes over the other parity's points.
  std::string dataPaths_[2];
  NewTextFile data_[2];
  int curves_[2] = {};
};

}  // namespace probe
