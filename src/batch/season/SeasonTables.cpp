/*
 * Turns a row of each table into an array of text fields, leaving the joining and quoting to the
 * caller. The fields are placed by position, so their order must follow that of the table's
 * columns. The array's size comes from the columns too: a field too many does not compile, but one
 * too few leaves an empty string at the end.
 */
#include "batch/season/SeasonTables.h"

#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

// As both pandas and R read a logical value, with no options.
std::string truth(bool value) { return value ? "TRUE" : "FALSE"; }

}  // namespace

std::array<std::string, seasonCsv::columns.size()> seasonCsv::fields(
    const SeasonRow& row, std::span<const SeasonLog> logs) {
  // The logs must be the span given to seasonChart, whose places row.log holds.
  const SeasonLog& log = logs[row.log];
  // Without a point its five figures are empty, but out_of_control is still written, as FALSE.
  const auto point = [&row](double ChartPoint::*figure) {
    return row.point ? roundedDecimal((*row.point).*figure) : std::string();
  };
  return {log.group,
          log.log,
          log.start ? log.start->isoText() : std::string(),
          std::string(metricName(row.metric)),
          roundedDecimal(row.value),
          point(&ChartPoint::ewma),
          point(&ChartPoint::lowerLimit),
          point(&ChartPoint::upperLimit),
          point(&ChartPoint::cusumUp),
          point(&ChartPoint::cusumDown),
          truth(row.point && row.point->outOfControl)};
}

std::array<std::string, changesCsv::columns.size()> changesCsv::fields(const ChangeRow& row) {
  return {row.group,
          std::string(metricName(row.metric)),
          std::to_string(row.baselineLogs),
          roundedDecimal(row.baselineMean),
          roundedDecimal(row.baselineSd),
          row.changeLog,
          row.changeTime.isoText(),
          row.alarmLog,
          row.alarmTime.isoText(),
          roundedDecimal(row.meanAfter)};
}

std::array<std::string, windCsv::columns.size()> windCsv::fields(const WindRow& row) {
  // The bin is held as an index into windBins, which supplies its name.
  return {row.group,
          std::string(windBins[row.bin].name),
          std::to_string(row.switches),
          std::to_string(row.settledSwitches),
          roundedDecimal(row.settleTimeP50),
          roundedDecimal(row.settleTimeP90),
          roundedDecimal(row.passFraction),
          roundedDecimal(row.windowRmsP50)};
}

}  // namespace probe
