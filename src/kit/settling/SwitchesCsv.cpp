#include "kit/settling/SwitchesCsv.h"

#include "kit/finished/PrintedMilliseconds.h"
#include "text/writing/CsvField.h"
#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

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
    : file_(std::move(path)), windowEndMs_(windowEndMsFor(antennaType)), band_(band) {
  file_ << headerLine() << csvRecordEnd;
}

SwitchSettling SwitchesCsv::add(const SwitchRecord& record, std::span<const PlotSample> around) {
  const SwitchMeasures measures = measuresOf(record, around, windowEndMs_, band_);
  write(record, measures);
  return measures.settling;
}

void SwitchesCsv::write(const SwitchRecord& record, const SwitchMeasures& measures) {
  const ReportSwitch& s = record.report;
  const SwitchSettling& settling = measures.settling;
  const StepResponse& response = measures.response;
  if (measures.switchMs) switchTimesMs_.push_back(*measures.switchMs);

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
}

}  // namespace probe
