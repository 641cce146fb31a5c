#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace probe {

// A vertical line across a histogram: the settle time that the tests use.
struct HistogramMark {
  double at;
  std::string_view label;  // plain text, no quotes
};

// gnuplot commands for one panel of a histogram of settle times, counted
// here in bins of `binWidth` seconds from zero, with the mark drawn across
// it; for inside a multiplot or after the caller's terminal and output. The
// title is shown as it is: the caller makes it fit for display. A panel
// without values says so rather than leaving an empty frame.
std::string histogramPanel(std::span<const double> values, std::string_view title, double binWidth,
                           const std::optional<HistogramMark>& mark);

}  // namespace probe
