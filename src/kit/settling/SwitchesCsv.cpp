/*
 * Turns a switch record and its plot samples into one row of the run's switches table. The
 * constructor writes the header first; add then measures a switch, has its row written and hands
 * back its settling. Figures the run printed are copied as text, whereas those worked out from the
 * samples are formatted here, and an empty field marks a figure there is none of.
 */
#include "kit/settling/SwitchesCsv.h"

#include "kit/finished/PrintedMilliseconds.h"
#include "text/tables/CsvValues.h"
#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

// A figure as the run printed it; empty where it printed none (asterisks
// of a value too wide for its field, or a block the log cut off).
std::string plain(const Printed& printed, bool present = true) {
  return present && printed.isNumber() ? printed.text : std::string();
}

std::string seconds(const std::optional<long long>& milliseconds) {
  return milliseconds ? millisecondsText(*milliseconds) : std::string();
}

std::string computed(const std::optional<double>& value) {
  return value ? roundedDecimal(*value) : std::string();
}

}  // namespace

// Built on the first call and kept, so the returned reference stays valid for later callers. The
// resize cuts off the record end that header() carries.
const std::string& SwitchesCsv::headerLine() {
  static const std::string line = [] {
    std::string record = SwitchRow::header();
    record.resize(record.size() - csvRecordEnd.size());
    return record;
  }();
  return line;
}

// The window end depends on the antenna type alone, so it is worked out once for all the switches
// added.
SwitchesCsv::SwitchesCsv(std::string path, std::string_view antennaType, double band)
    : file_(std::move(path)), windowEndMs_(windowEndMsFor(antennaType)), band_(band) {
  file_ << SwitchRow::header();
}

SwitchSettling SwitchesCsv::add(const SwitchRecord& record, std::span<const PlotSample> around) {
  const SwitchMeasures measures = measuresOf(record, around, windowEndMs_, band_);
  write(record, measures);
  return measures.settling;
}

SwitchRow switchRow(const SwitchRecord& record, const SwitchMeasures& measures) {
  using C = SwitchColumn;
  const ReportSwitch& s = record.report;
  const SwitchSettling& settling = measures.settling;
  const StepResponse& response = measures.response;
  SwitchRow row;
  row[C::number] = std::to_string(record.number);
  row[C::time] = plain(s.time);
  row[C::parity] = record.number % 2 != 0 ? "odd" : "even";
  row[C::stepDistance] = plain(s.step);
  row[C::azimuth] = plain(s.azimuth, s.settled);
  row[C::elevation] = plain(s.elevation, s.settled);
  row[C::settleErrorAzimuth] = plain(s.azError, s.settled);
  row[C::settleErrorElevation] = plain(s.elError, s.settled);
  row[C::settleErrorTotal] = plain(s.totalError, s.settled);
  row[C::windowRmsAzimuth] = plain(s.azRms, s.windowed);
  row[C::windowRmsElevation] = plain(s.elRms, s.windowed);
  row[C::windowRmsTotal] = plain(s.totalRms, s.windowed);
  // Without a settled block or verdicts there is nothing to judge the peak by, and the field stays
  // empty instead of claiming a pass.
  row[C::peakPassed] = s.settled || record.verdicts ? csvTruth(!record.peakFailed()) : "";
  // The stay-put check leaves a trace only when it fails; it passed when the
  // switch went on to its RMS window.
  std::string& stayPut = row[C::stayPutPassed];
  // Failure is tested first, as a switch that has verdicts would otherwise be shown as passed.
  if (record.stayPutFailed()) {
    stayPut = csvTruth(false);
  } else if (s.windowed || record.verdicts) {
    stayPut = csvTruth(true);
  }
  row[C::rmsPassed] = record.verdicts ? csvTruth(!record.rmsFailed()) : "";
  row[C::cutShort] = csvTruth(record.cutShort());
  row[C::entryTime] = seconds(settling.entryMs);
  row[C::settleTime] = seconds(settling.settleMs);
  row[C::halfTime] = seconds(settling.halfMs);
  // Already the printed text, so it is not rounded again.
  row[C::maxErrorAfterEntry] = settling.maxErrorAfterEntry.value_or("");
  row[C::stepAxis] = response.axis ? std::string(axisName(*response.axis)) : "";
  row[C::stepSize] = computed(response.step);
  row[C::deadTime] = seconds(response.deadTimeMs);
  row[C::slewRatePeak] = computed(response.slewRatePeak);
  row[C::overshoot] = computed(response.overshoot);
  row[C::overshootPercent] = computed(response.overshootPercent);
  row[C::overshootTime] = seconds(response.overshootMs);
  row[C::dampingRatio] = computed(response.dampingRatio);
  return row;
}

void SwitchesCsv::write(const SwitchRecord& record, const SwitchMeasures& measures) {
  // A switch without a readable time still gets its row but adds no time, so this list can be
  // shorter than the table.
  if (measures.switchMs) switchTimesMs_.push_back(*measures.switchMs);
  std::string line = switchRow(record, measures).record();
  file_ << line;
  // The file needs the record end and the kept copy does not, so the cut must come after the line
  // is written.
  line.resize(line.size() - csvRecordEnd.size());
  lastRow_ = std::move(line);
}

}  // namespace probe
