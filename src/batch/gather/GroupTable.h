#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/response/DwellPowerDensity.h"
#include "kit/settling/RunSwitches.h"
#include "text/tables/CsvColumns.h"
#include "text/tables/CsvRow.h"

namespace probe {

// The columns of groups.csv, one row per group.
struct GroupColumn {
  enum Column : std::size_t {
    group,
    logs,
    switches,
    peakPassFraction,
    stayPutPassFraction,
    rmsPassFraction,
    settleTimeP50,
    settleTimeP90,
    settleTimeMax,
    settleErrorP50,
    settleErrorP90,
    settleErrorMax,
    windowRmsP50,
    windowRmsP90,
    windowRmsMax,
    worstLog,
    overshootP50,
    overshootP90,
    slewRateP50,
    slewRateP90,
    deadTimeP50,
    deadTimeP90,
    dampingRatioP50,
    dampingRatioP90,
    rmsBelow1HzP50,
    rmsFrom1HzP50,
    peakFrequencyP50,
  };
  static constexpr auto names = csvColumnNames<Column>({
      {group, "group"},
      {logs, "logs"},
      {switches, "switches"},
      {peakPassFraction, "peak_pass_fraction"},
      {stayPutPassFraction, "stay_put_pass_fraction"},
      {rmsPassFraction, "rms_pass_fraction"},
      {settleTimeP50, "settle_time_p50_s"},
      {settleTimeP90, "settle_time_p90_s"},
      {settleTimeMax, "settle_time_max_s"},
      {settleErrorP50, "settle_error_p50_arcsec"},
      {settleErrorP90, "settle_error_p90_arcsec"},
      {settleErrorMax, "settle_error_max_arcsec"},
      {windowRmsP50, "window_rms_p50_arcsec"},
      {windowRmsP90, "window_rms_p90_arcsec"},
      {windowRmsMax, "window_rms_max_arcsec"},
      {worstLog, "worst_log_by_settle_time"},
      {overshootP50, "overshoot_p50_percent"},
      {overshootP90, "overshoot_p90_percent"},
      {slewRateP50, "slew_rate_peak_p50_deg_s"},
      {slewRateP90, "slew_rate_peak_p90_deg_s"},
      {deadTimeP50, "dead_time_p50_s"},
      {deadTimeP90, "dead_time_p90_s"},
      {dampingRatioP50, "damping_ratio_p50"},
      {dampingRatioP90, "damping_ratio_p90"},
      {rmsBelow1HzP50, "rms_below_1hz_p50_arcsec"},
      {rmsFrom1HzP50, "rms_from_1hz_p50_arcsec"},
      {peakFrequencyP50, "peak_frequency_p50_hz"},
  });
};
using GroupRow = CsvRow<GroupColumn>;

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

  // A group's row of groups.csv.
  static GroupRow row(const Group& group);
  // groups.csv: a header row, then one row per group, RFC 4180.
  std::string csv() const;

 private:
  std::vector<Group> groups_;
};

}  // namespace probe
