/*
 * Maps each finished BatchRun to a record with named columns and joins the records under a header.
 * Cells are set by column name, so the order of the assignments has no effect on the file; the
 * enum decides that. Most figures are already text in the run's result and are copied unchanged,
 * so they must be filled in before this is called.
 */
#include "batch/gather/SummaryCsv.h"

namespace probe {

SummaryRow summaryRow(const BatchRun& run) {
  using C = SummaryColumn;
  const RunResult& r = run.result;
  SummaryRow row;
  row[C::log] = run.logName;
  // A run without a status gets an empty cell, which a reader can tell from a status of 0.
  row[C::status] = r.status ? std::to_string(*r.status) : std::string();
  row[C::switchesTotal] = r.switchesTotal;
  row[C::switchesConsidered] = r.switchesConsidered;
  row[C::meanAzimuth] = r.meanAzimuth;
  row[C::meanElevation] = r.meanElevation;
  row[C::positionAngle] = r.positionAngle;
  row[C::settleErrorAverage] = r.settleErrorAverage;
  row[C::settleErrorRms] = r.settleErrorRms;
  row[C::windowRmsAverage] = r.windowRmsAverage;
  row[C::windowRmsRms] = r.windowRmsRms;
  row[C::peakFailures] = r.peakFailures;
  row[C::stayPutFailures] = r.stayPutFailures;
  row[C::rmsFailures] = r.rmsFailures;
  row[C::runFolder] = run.runFolder;
  row[C::error] = r.lastError;
  row[C::settledSwitches] = r.settledSwitches;
  row[C::settleTimeP50] = r.settleTimeP50;
  row[C::settleTimeP90] = r.settleTimeP90;
  row[C::settleTimeMax] = r.settleTimeMax;
  row[C::dwellSegments] = r.dwellSegments;
  row[C::rmsBelow1Hz] = r.rmsBelow1Hz;
  row[C::rmsFrom1Hz] = r.rmsFrom1Hz;
  row[C::peakFrequency] = r.peakFrequency;
  row[C::logStartUtc] = run.logStart ? run.logStart->isoText() : std::string();
  row[C::dateFrom] = dateSourceName(run.date.from);
  return row;
}

std::string summaryCsv(const std::vector<BatchRun>& runs) {
  std::string csv = SummaryRow::header();
  // Without runs the text is the header alone.
  for (const BatchRun& run : runs) csv += summaryRow(run).record();
  return csv;
}

}  // namespace probe
