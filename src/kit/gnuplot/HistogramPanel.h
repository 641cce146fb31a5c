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

// The extent of a histogram panel: panels drawn side by side share one, so
// that their bars compare at a glance.
struct HistogramAxes {
  double right = 0;    // seconds, the right end of the time axis
  long long most = 1;  // switches in the fullest bin

  // Axes that hold both this panel's bars and `other`'s.
  HistogramAxes with(const HistogramAxes& other) const;
};

// The axes that `values`, in bins of `binWidth` seconds, and the mark need.
HistogramAxes histogramAxes(std::span<const double> values, double binWidth,
                            const std::optional<HistogramMark>& mark);

// gnuplot commands for one panel of a histogram of settle times, counted
// here in bins of `binWidth` seconds from zero, with the mark drawn across
// it; for inside a multiplot or after the caller's terminal and output. The
// title is shown as it is: the caller makes it fit for display. A panel
// without values says so rather than leaving an empty frame. `shared`: the
// panel reaches at least as far as these axes.
std::string histogramPanel(std::span<const double> values, std::string_view title, double binWidth,
                           const std::optional<HistogramMark>& mark,
                           const HistogramAxes& shared = {});

}  // namespace probe
