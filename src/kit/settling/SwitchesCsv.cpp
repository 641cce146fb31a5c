#include "kit/settling/SwitchesCsv.h"

#include <cmath>

#include "analysis/AntennaTiming.h"
#include "text/writing/PlainDecimal.h"
#include "kit/response/PlotSampleErrors.h"
#include "kit/finished/PrintedMilliseconds.h"
#include "text/reading/FieldValue.h"
#include "text/reading/TextField.h"
#include "text/writing/CsvField.h"

namespace probe {
namespace {

// Where a sample's total error stands among the plot data's columns
// "(f10.3,3f12.5".
constexpr std::size_t totalErrorStart = 10 + 2 * 12;
constexpr std::size_t totalErrorWidth = 12;

// A figure as the run printed it; empty where it printed none (asterisks
// of a value too wide for its field, or a block the log cut off).
std::string plain(const Printed& printed, bool present = true) {
  return present && printed.isNumber() ? printed.text : std::string();
}

// As both pandas and R read a logical value, with no options.
std::string truth(bool value) { return value ? "TRUE" : "FALSE"; }

std::string seconds(const std::optional<long long>& milliseconds) {
  return milliseconds ? millisecondsText(*milliseconds) : std::string();
}

std::string computed(const std::optional<double>& value) {
  return value ? roundedDecimal(*value) : std::string();
}

// How the switch answered its step, from its own sample (which must be the
// first to count) to the end of its RMS window.
StepResponse responseOf(std::span<const PlotSample> around, long long switchMs,
                        long long windowEndMs, std::vector<StepSample>& step) {
  step.clear();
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

}  // namespace

const std::vector<std::string_view>& SwitchesCsv::header() {
  static const std::vector<std::string_view> columns{
      "switch",
      "time_s",
      "parity",
      "step_distance_deg",
      "azimuth_deg",
      "elevation_deg",
      "settle_error_azimuth_arcsec",
      "settle_error_elevation_arcsec",
      "settle_error_total_arcsec",
      "window_rms_azimuth_arcsec",
      "window_rms_elevation_arcsec",
      "window_rms_total_arcsec",
      "peak_passed",
      "stay_put_passed",
      "rms_passed",
      "cut_short",
      "entry_time_s",
      "settle_time_s",
      "half_time_s",
      "max_error_after_entry_arcsec",
      "step_axis",
      "step_arcsec",
      "dead_time_s",
      "slew_rate_peak_deg_s",
      "overshoot_arcsec",
      "overshoot_percent",
      "overshoot_time_s",
      "damping_ratio",
  };
  return columns;
}

const std::string& SwitchesCsv::headerLine() {
  static const std::string line = [] {
    std::string record = csvRecord(header());
    record.resize(record.size() - csvRecordEnd.size());
    return record;
  }();
  return line;
}

SwitchesCsv::SwitchesCsv(std::string path, std::string_view antennaType, double band)
    : file_(std::move(path)), band_(band) {
  // The switch's samples run to the end of its RMS window, two seconds
  // after the window starts, compared in whole milliseconds.
  windowEndMs_ = std::llround((timingFor(antennaType).rmsWindowStart + 2.0) * 1000);
  file_ << headerLine() << csvRecordEnd;
}

SwitchSettling SwitchesCsv::add(const SwitchRecord& record, std::span<const PlotSample> around) {
  const ReportSwitch& s = record.report;
  SwitchSettling settling;
  stepSamples_.clear();
  StepResponse& response = response_;
  response = {};
  if (const std::optional<long long> switchMs = millisecondsIn(s.time.text)) {
    switchTimesMs_.push_back(*switchMs);
    response = responseOf(around, *switchMs, windowEndMs_, stepSamples_);
    samples_.clear();
    for (const PlotSample& sample : around) {
      const std::string_view numbers = sample.numbersText();
      const long long ms = sample.timeMs;
      if (ms <= *switchMs || ms > *switchMs + windowEndMs_) continue;
      const std::string_view error = trimBoth(numbers.substr(totalErrorStart, totalErrorWidth));
      const std::optional<double> value = realIn(error);
      if (!value) continue;  // asterisks: no error to judge
      samples_.push_back({ms - *switchMs, *value, std::string(error)});
    }
    settling = settlingOf(samples_, band_, record.cutShort());
  }

  // The stay-put check leaves a trace only when it fails; it passed when the
  // switch went on to its RMS window.
  std::string stayPut;
  if (record.stayPutFailed()) {
    stayPut = truth(false);
  } else if (s.windowed || record.verdicts) {
    stayPut = truth(true);
  }
  const std::string fields[] = {
      std::to_string(record.number),
      plain(s.time),
      record.number % 2 != 0 ? "odd" : "even",
      plain(s.step),
      plain(s.azimuth, s.settled),
      plain(s.elevation, s.settled),
      plain(s.azError, s.settled),
      plain(s.elError, s.settled),
      plain(s.totalError, s.settled),
      plain(s.azRms, s.windowed),
      plain(s.elRms, s.windowed),
      plain(s.totalRms, s.windowed),
      s.settled || record.verdicts ? truth(!record.peakFailed()) : std::string(),
      stayPut,
      record.verdicts ? truth(!record.rmsFailed()) : std::string(),
      truth(record.cutShort()),
      seconds(settling.entryMs),
      seconds(settling.settleMs),
      seconds(settling.halfMs),
      settling.maxErrorAfterEntry.value_or(""),
      response.axis ? std::string(axisName(*response.axis)) : std::string(),
      computed(response.step),
      seconds(response.deadTimeMs),
      computed(response.slewRatePeak),
      computed(response.overshoot),
      computed(response.overshootPercent),
      seconds(response.overshootMs),
      computed(response.dampingRatio),
  };
  std::string line = csvRecord(fields);
  file_ << line;
  line.resize(line.size() - csvRecordEnd.size());
  lastRow_ = std::move(line);
  return settling;
}

}  // namespace probe
