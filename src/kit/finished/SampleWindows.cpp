#include "kit/finished/SampleWindows.h"

#include <cmath>

namespace probe {

// Makes sure a sample is held at `index`, reading the next one if need be;
// false at the end of the plot data.
bool SampleWindows::readInto(std::size_t index) {
  if (index < held_.size()) return true;
  PlotSample sample;
  if (!reader_.next(sample)) return false;
  held_.push_back(sample);
  return true;
}

std::span<const PlotSample> SampleWindows::around(double switchTime, double from, double to) {
  const auto inWindow = [&](const PlotSample& s) { return s.time >= from && s.time <= to; };
  const auto isTheSwitch = [&](const PlotSample& s) {
    return s.switchSample && std::abs(s.time - switchTime) < 0.0005;
  };

  // What came before the last switch sample belongs to no later switch.
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(lastSwitch_));
  // A sample outside the window, with the window after it, is all that may
  // stay of what comes before, as the sample before the window. The others
  // go in batches: one at a time would move the rest each time.
  const auto dropBefore = [&](std::size_t& at, std::size_t& keep) {
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(keep));
    at -= keep;
    keep = 0;
  };
  constexpr std::size_t batch = 256;
  std::size_t at = found_ ? 1 : 0;
  std::size_t keep = 0;
  while (true) {
    if (!readInto(at)) {
      lastSwitch_ = 0;
      return {};
    }
    if (isTheSwitch(held_[at])) break;
    if (!inWindow(held_[at])) {
      keep = at;
      if (keep >= batch) dropBefore(at, keep);
    }
    ++at;
  }
  dropBefore(at, keep);

  std::size_t first = at;
  while (first > 0 && inWindow(held_[first - 1])) --first;
  if (first > 0 && held_[first - 1].time < from) --first;
  std::size_t end = at + 1;
  while (readInto(end) && inWindow(held_[end])) ++end;
  if (end < held_.size() && held_[end].time > to) ++end;

  lastSwitch_ = at;
  found_ = true;
  return {held_.data() + first, end - first};
}

}  // namespace probe
