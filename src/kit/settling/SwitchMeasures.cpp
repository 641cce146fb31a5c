#include "kit/settling/SwitchMeasures.h"

#include <cmath>

#include "analysis/AntennaTiming.h"
#include "kit/finished/PrintedMilliseconds.h"
#include "kit/response/PlotSampleErrors.h"
#include "output/PlotLine.h"
#include "text/reading/FieldValue.h"
#include "text/reading/TextField.h"

namespace probe {
namespace {

// How the switch answered its step, from its own sample (which must be the
// first to count) to the end of its RMS window.
StepResponse responseOf(std::span<const PlotSample> around, long long switchMs,
                        long long windowEndMs, std::vector<StepSample>& step) {
  bool started = false;
  for (const PlotSample& sample : around) {
    if (!started && !(sample.switchSample && sample.timeMs == switchMs)) continue;
    if (started && (sample.timeMs < switchMs || sample.timeMs > switchMs + windowEndMs)) continue;
    const std::optional<StepSample> errors = errorsOf(sample);
    if (!started && !errors) return {};  // no error to start from
    started = true;
    if (errors) step.push_back(*errors);
  }
  return stepResponseOf(step);
}

// The samples after the switch up to and with the end of its RMS window,
// with their total errors as printed.
std::vector<SettlingSample> settlingSamples(std::span<const PlotSample> around, long long switchMs,
                                            long long windowEndMs) {
  std::vector<SettlingSample> samples;
  for (const PlotSample& sample : around) {
    const long long ms = sample.timeMs;
    if (ms <= switchMs || ms > switchMs + windowEndMs) continue;
    const std::string_view error =
        trimBoth(sample.numbersText().substr(plotLine::totalErrorStart, plotLine::errorWidth));
    const std::optional<double> value = realIn(error);
    if (!value) continue;  // asterisks: no error to judge
    samples.push_back({ms - switchMs, *value, std::string(error)});
  }
  return samples;
}

}  // namespace

long long windowEndMsFor(std::string_view antennaType) {
  // The window lasts two seconds; compared in whole milliseconds.
  return std::llround((timingFor(antennaType).rmsWindowStart + 2.0) * 1000);
}

SwitchMeasures measuresOf(const SwitchRecord& record, std::span<const PlotSample> around,
                          long long windowEndMs, double band) {
  SwitchMeasures measures;
  measures.switchMs = millisecondsIn(record.report.time.text);
  if (!measures.switchMs) return measures;
  const long long switchMs = *measures.switchMs;
  measures.response = responseOf(around, switchMs, windowEndMs, measures.step);
  measures.settling =
      settlingOf(settlingSamples(around, switchMs, windowEndMs), band, record.cutShort());
  return measures;
}

}  // namespace probe
