#pragma once

#include <span>
#include <vector>

#include "kit/finished/PlotDataReader.h"

namespace probe {

// The samples of one switch after the other, from one reading of the plot
// data. A switch's samples are those around its "new position commanded"
// sample, in the file's order, whose times lie in the switch's window: a
// time that jumps (a second midnight, a log of another day appended) ends
// them, so no sample of another switch with the same time of day gets in.
// Only one window's samples are held, however long the run.
class SampleWindows {
 public:
  explicit SampleWindows(PlotDataReader& reader) : reader_(reader) {}

  // The samples of the switch whose sample is at `switchTime`, the first
  // such one after the last switch's, with times from `from` to `to`, and
  // the sample just before and just after them when these lie before and
  // after the window, so that the curves run to the edges of its picture.
  // Empty when no such switch sample follows. Switches are asked for in
  // their order; a window does not reach back past the last switch sample.
  // Valid until the next call.
  std::span<const PlotSample> around(double switchTime, double from, double to);

 private:
  bool readInto(std::size_t index);

  PlotDataReader& reader_;
  std::vector<PlotSample> held_;
  std::size_t lastSwitch_ = 0;  // where the last switch sample found is held
  bool found_ = false;          // a switch sample has been found
};

}  // namespace probe
