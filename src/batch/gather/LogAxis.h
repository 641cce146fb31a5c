#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/gather/BatchRun.h"

namespace probe {

// The x axis of the batch's pictures that show a figure per log: when the
// logs have dates, the time each log starts, in UTC; without any date, the
// logs' names along the axis, in log order. A name is shown as text (its
// end, when it is long), slanted, and only every few logs when there are
// many, so that none overlaps another.
struct LogAxis {
  // Per log in log order: its place on the axis, a gnuplot number; "NaN"
  // for an undated log on a time axis, which has no place there.
  std::vector<std::string> places;
  // The logs in their order along the axis, for lines drawn from one to the
  // next: by start time (ties in log order) on a time axis.
  std::vector<std::size_t> order;
  bool dated = false;     // a time axis
  std::size_t left = 0;   // undated logs left out of a time axis
  int bottomRoom = 0;     // pixels a name axis needs below the last panel
  // The gnuplot commands that set up the axis of every panel but the last
  // (no tic labels) and of the last (with them and its label).
  std::string inner;
  std::string last;

  // How the logs are placed, for a picture's title: "in the order of
  // summary.csv" or "by the time each log starts".
  std::string ordering() const;
};

// The axis of these runs: a time axis when any of them has a logStart.
LogAxis logAxis(const std::vector<BatchRun>& runs);

}  // namespace probe
