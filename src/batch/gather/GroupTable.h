#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/response/DwellSpectrum.h"
#include "kit/settling/RunSwitches.h"

namespace probe {

// The season's switches by group (the batch's --group): per group the
// logs, the switches, the pass fraction of each test and the spread of the
// settle times, the settle-time errors and the window RMS; groups in the
// order in which their first log appears.
class GroupTable {
 public:
  struct Group {
    std::string name;
    std::size_t logs = 0;
    std::size_t switches = 0;
    std::size_t passed[3] = {};  // peak, stay-put, RMS
    std::size_t judged[3] = {};
    std::vector<double> settleTimes;
    std::vector<double> settleErrors;
    std::vector<double> windowRms;
    std::vector<double> overshootPercents;
    std::vector<double> slewRates;
    std::vector<double> deadTimes;
    std::vector<double> dampingRatios;
    // Of its runs with dwell segments.
    std::vector<double> rmsBelow1Hz;
    std::vector<double> rmsFrom1Hz;
    std::vector<double> peakFrequencies;
    std::string worstLog;  // the log with the longest settle time
    double worstSettleTime = -1;
  };

  // `bands`: the run's dwell spectrum's figures, when it has them.
  void add(const std::string& group, const std::string& logName, const RunSwitches& run,
           const std::optional<DwellBands>& bands = std::nullopt);
  const std::vector<Group>& groups() const { return groups_; }

  // groups.csv: a header row, then one row per group, RFC 4180.
  std::string csv() const;

 private:
  std::vector<Group> groups_;
};

}  // namespace probe
