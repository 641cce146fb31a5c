#include "figures/SampleWindows.h"

namespace probe::figures {

std::span<const PlotSample> SampleWindows::window(double from, double to) {
  // Of the samples before the window only the last one stays.
  std::size_t before = 0;
  while (before + 1 < held_.size() && held_[before + 1].time < from) ++before;
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(before));

  PlotSample sample;
  while (!ended_ && (held_.empty() || held_.back().time <= to)) {
    if (!reader_.next(sample)) {
      ended_ = true;
    } else if (sample.time < from && !held_.empty() && held_.back().time < from) {
      held_.back() = sample;
    } else {
      held_.push_back(sample);
    }
  }

  // Samples read for a later window stay held, but are not part of this one.
  std::size_t end = 0;
  while (end < held_.size() && held_[end].time <= to) ++end;
  if (end < held_.size()) ++end;  // the first one after
  return {held_.data(), end};
}

}  // namespace probe::figures
