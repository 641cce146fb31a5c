#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/settling/Percentiles.h"
#include "kit/settling/SwitchSettling.h"

namespace probe {

// The histogram of a run's settle times, settle-times.svg, with the settle
// time of the tests marked: the times are gathered switch by switch and
// drawn once all are in.
class SettleHistogram {
 public:
  static constexpr std::string_view fileName = "settle-times.svg";

  // `settleTime`: the tests' settle time for the run's antenna type, s.
  explicit SettleHistogram(double settleTime) : settleTime_(settleTime) {}

  void add(const SwitchSettling& settling);

  // The gnuplot commands that draw the picture; `logName` fit for display.
  std::string commands(std::string_view logName, double band) const;

  std::size_t settled() const { return times_.size(); }
  Spread spread() const { return spreadOf(times_); }

 private:
  double settleTime_;
  std::vector<double> times_;  // s
};

}  // namespace probe
