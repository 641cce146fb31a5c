/*
 * Collects the figures of the batch's switches by group and writes them as groups.csv. Each call
 * of add brings one run into its group, and csv then turns each group into a row. The raw values
 * are kept until then, because a group's percentile cannot be worked out from the percentiles of
 * its runs.
 */
#include "batch/gather/GroupTable.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "kit/settling/Percentiles.h"
#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

// A fraction of the judged that passed; empty without any judged.
std::string fraction(std::size_t passed, std::size_t judged) {
  // 9 passed of 12 judged gives 0.75. The empty text keeps "none judged" apart from 0, where all
  // failed.
  return judged == 0 ? std::string()
                     : roundedDecimal(static_cast<double>(passed) / static_cast<double>(judged));
}

}  // namespace

// Each call counts as one log, so a run must be added once only. Groups stand in the order they
// first came, which is also the order of the rows.
void GroupTable::add(const std::string& group, const std::string& logName, const RunSwitches& run,
                     const std::optional<DwellBands>& bands) {
  auto found =
      std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.name == group; });
  if (found == groups_.end()) {
    groups_.push_back({});
    groups_.back().name = group;
    // push_back may move the storage, which leaves the old iterator invalid, so it is set again.
    found = groups_.end() - 1;
  }
  Group& g = *found;
  ++g.logs;
  // Counts switches without a verdict or settle time too, so it can exceed the counts below.
  g.switches += run.figures.size();
  for (const SwitchSettlingRow& f : run.figures) {
    // The order peak, stay put, RMS fixes the indices 0, 1 and 2 that row reads.
    const std::optional<bool> verdicts[3] = {f.peakPassed, f.stayPutPassed, f.rmsPassed};
    for (int test = 0; test < 3; ++test) {
      if (!verdicts[test]) continue;
      ++g.judged[test];
      if (*verdicts[test]) ++g.passed[test];
    }
    if (f.settleTime) {
      g.settleTimes.push_back(*f.settleTime);
      // Strictly greater, so of two logs with the same longest time the first added keeps its
      // place.
      if (*f.settleTime > g.worstSettleTime) {
        g.worstSettleTime = *f.settleTime;
        g.worstLog = logName;
      }
    }
    // Each list takes only the values present, so lists differ in length and equal positions need
    // not be the same switch.
    if (f.settleError) g.settleErrors.push_back(*f.settleError);
    if (f.windowRms) g.windowRms.push_back(*f.windowRms);
    if (f.overshootPercent) g.overshootPercents.push_back(*f.overshootPercent);
    if (f.slewRatePeak) g.slewRates.push_back(*f.slewRatePeak);
    if (f.deadTime) g.deadTimes.push_back(*f.deadTime);
    if (f.dampingRatio) g.dampingRatios.push_back(*f.dampingRatio);
  }
  // These come once per run, not per switch, so in their medians a long log weighs no more than a
  // short one.
  if (bands && bands->segments > 0) {
    if (bands->rmsBelow1Hz) g.rmsBelow1Hz.push_back(*bands->rmsBelow1Hz);
    if (bands->rmsFrom1Hz) g.rmsFrom1Hz.push_back(*bands->rmsFrom1Hz);
    if (bands->peakFrequency) g.peakFrequencies.push_back(*bands->peakFrequency);
  }
}

GroupRow GroupTable::row(const Group& g) {
  using C = GroupColumn;
  GroupRow row;
  row[C::group] = g.name;
  row[C::logs] = std::to_string(g.logs);
  row[C::switches] = std::to_string(g.switches);
  row[C::peakPassFraction] = fraction(g.passed[0], g.judged[0]);
  row[C::stayPutPassFraction] = fraction(g.passed[1], g.judged[1]);
  row[C::rmsPassFraction] = fraction(g.passed[2], g.judged[2]);
  const Spread settleTimes = spreadOf(g.settleTimes);
  row[C::settleTimeP50] = roundedDecimal(settleTimes.p50);
  row[C::settleTimeP90] = roundedDecimal(settleTimes.p90);
  row[C::settleTimeMax] = roundedDecimal(settleTimes.max);
  const Spread settleErrors = spreadOf(g.settleErrors);
  row[C::settleErrorP50] = roundedDecimal(settleErrors.p50);
  row[C::settleErrorP90] = roundedDecimal(settleErrors.p90);
  row[C::settleErrorMax] = roundedDecimal(settleErrors.max);
  const Spread windowRms = spreadOf(g.windowRms);
  row[C::windowRmsP50] = roundedDecimal(windowRms.p50);
  row[C::windowRmsP90] = roundedDecimal(windowRms.p90);
  row[C::windowRmsMax] = roundedDecimal(windowRms.max);
  row[C::worstLog] = g.worstLog;
  row[C::overshootP50] = roundedDecimal(percentile(g.overshootPercents, 50));
  row[C::overshootP90] = roundedDecimal(percentile(g.overshootPercents, 90));
  row[C::slewRateP50] = roundedDecimal(percentile(g.slewRates, 50));
  row[C::slewRateP90] = roundedDecimal(percentile(g.slewRates, 90));
  row[C::deadTimeP50] = roundedDecimal(percentile(g.deadTimes, 50));
  row[C::deadTimeP90] = roundedDecimal(percentile(g.deadTimes, 90));
  row[C::dampingRatioP50] = roundedDecimal(percentile(g.dampingRatios, 50));
  row[C::dampingRatioP90] = roundedDecimal(percentile(g.dampingRatios, 90));
  row[C::rmsBelow1HzP50] = roundedDecimal(percentile(g.rmsBelow1Hz, 50));
  row[C::rmsFrom1HzP50] = roundedDecimal(percentile(g.rmsFrom1Hz, 50));
  row[C::peakFrequencyP50] = roundedDecimal(percentile(g.peakFrequencies, 50));
  return row;
}

// Without any group the text is the header alone.
std::string GroupTable::csv() const {
  std::string csv = GroupRow::header();
  for (const Group& g : groups_) csv += row(g).record();
  return csv;
}

}  // namespace probe
