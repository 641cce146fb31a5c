#include "batch/gather/GroupTable.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "kit/settling/Percentiles.h"
#include "text/writing/CsvField.h"
#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

constexpr std::array<std::string_view, 27> header{
    "group",
    "logs",
    "switches",
    "peak_pass_fraction",
    "stay_put_pass_fraction",
    "rms_pass_fraction",
    "settle_time_p50_s",
    "settle_time_p90_s",
    "settle_time_max_s",
    "settle_error_p50_arcsec",
    "settle_error_p90_arcsec",
    "settle_error_max_arcsec",
    "window_rms_p50_arcsec",
    "window_rms_p90_arcsec",
    "window_rms_max_arcsec",
    "worst_log_by_settle_time",
    "overshoot_p50_percent",
    "overshoot_p90_percent",
    "slew_rate_peak_p50_deg_s",
    "slew_rate_peak_p90_deg_s",
    "dead_time_p50_s",
    "dead_time_p90_s",
    "damping_ratio_p50",
    "damping_ratio_p90",
    "rms_below_1hz_p50_arcsec",
    "rms_from_1hz_p50_arcsec",
    "peak_frequency_p50_hz",
};

void addSpread(std::vector<std::string>& fields, const std::vector<double>& values) {
  const Spread spread = spreadOf(values);
  fields.push_back(roundedDecimal(spread.p50));
  fields.push_back(roundedDecimal(spread.p90));
  fields.push_back(roundedDecimal(spread.max));
}

// The median and the 90th percentile, or the median alone.
void addPercentiles(std::vector<std::string>& fields, const std::vector<double>& values,
                    bool p90 = true) {
  fields.push_back(roundedDecimal(percentile(values, 50)));
  if (p90) fields.push_back(roundedDecimal(percentile(values, 90)));
}

}  // namespace

void GroupTable::add(const std::string& group, const std::string& logName, const RunSwitches& run,
                     const std::optional<DwellBands>& bands) {
  auto found =
      std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.name == group; });
  if (found == groups_.end()) {
    groups_.push_back({});
    groups_.back().name = group;
    found = groups_.end() - 1;
  }
  Group& g = *found;
  ++g.logs;
  g.switches += run.figures.size();
  for (const SwitchSettlingRow& f : run.figures) {
    const std::optional<bool> verdicts[3] = {f.peakPassed, f.stayPutPassed, f.rmsPassed};
    for (int test = 0; test < 3; ++test) {
      if (!verdicts[test]) continue;
      ++g.judged[test];
      if (*verdicts[test]) ++g.passed[test];
    }
    if (f.settleTime) {
      g.settleTimes.push_back(*f.settleTime);
      if (*f.settleTime > g.worstSettleTime) {
        g.worstSettleTime = *f.settleTime;
        g.worstLog = logName;
      }
    }
    if (f.settleError) g.settleErrors.push_back(*f.settleError);
    if (f.windowRms) g.windowRms.push_back(*f.windowRms);
    if (f.overshootPercent) g.overshootPercents.push_back(*f.overshootPercent);
    if (f.slewRatePeak) g.slewRates.push_back(*f.slewRatePeak);
    if (f.deadTime) g.deadTimes.push_back(*f.deadTime);
    if (f.dampingRatio) g.dampingRatios.push_back(*f.dampingRatio);
  }
  if (bands && bands->segments > 0) {
    if (bands->rmsBelow1Hz) g.rmsBelow1Hz.push_back(*bands->rmsBelow1Hz);
    if (bands->rmsFrom1Hz) g.rmsFrom1Hz.push_back(*bands->rmsFrom1Hz);
    if (bands->peakFrequency) g.peakFrequencies.push_back(*bands->peakFrequency);
  }
}

std::string GroupTable::csv() const {
  std::string csv;
  csv += csvRecord(header);
  for (const Group& g : groups_) {
    std::vector<std::string> fields{g.name, std::to_string(g.logs), std::to_string(g.switches)};
    for (int test = 0; test < 3; ++test) {
      fields.push_back(g.judged[test] == 0 ? std::string()
                                           : roundedDecimal(static_cast<double>(g.passed[test]) /
                                                            static_cast<double>(g.judged[test])));
    }
    addSpread(fields, g.settleTimes);
    addSpread(fields, g.settleErrors);
    addSpread(fields, g.windowRms);
    fields.push_back(g.worstLog);
    addPercentiles(fields, g.overshootPercents);
    addPercentiles(fields, g.slewRates);
    addPercentiles(fields, g.deadTimes);
    addPercentiles(fields, g.dampingRatios);
    addPercentiles(fields, g.rmsBelow1Hz, false);
    addPercentiles(fields, g.rmsFrom1Hz, false);
    addPercentiles(fields, g.peakFrequencies, false);
    csv += csvRecord(fields);
  }
  return csv;
}

}  // namespace probe
