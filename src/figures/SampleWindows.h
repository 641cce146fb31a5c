#pragma once

#include <span>
#include <vector>

#include "figures/PlotDataReader.h"

namespace probe::figures {

// The samples of one switch's time window after the other, from one reading
// of the plot data: only the samples of the window asked for (and those of a
// later window that overlaps it) are held, however long the run.
class SampleWindows {
 public:
  explicit SampleWindows(PlotDataReader& reader) : reader_(reader) {}

  // The samples from `from` to `to` seconds, with the last one before and the
  // first one after, so that the curves run to the edges of a picture of
  // that window. Windows are asked for in time order; they may overlap.
  // Valid until the next call.
  std::span<const PlotSample> window(double from, double to);

 private:
  PlotDataReader& reader_;
  std::vector<PlotSample> held_;
  bool ended_ = false;
};

}  // namespace probe::figures
