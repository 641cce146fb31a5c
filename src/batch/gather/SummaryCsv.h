#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/gather/BatchRun.h"
#include "text/tables/CsvColumns.h"
#include "text/tables/CsvRow.h"

namespace probe {

// The columns of summary.csv, one row per log. The settle-time columns came
// later: they follow the older ones, so that a reader that counts columns
// still finds those where they were; a column added comes last.
struct SummaryColumn {
  enum Column : std::size_t {
    log,
    status,
    switchesTotal,
    switchesConsidered,
    meanAzimuth,
    meanElevation,
    positionAngle,
    settleErrorAverage,
    settleErrorRms,
    windowRmsAverage,
    windowRmsRms,
    peakFailures,
    stayPutFailures,
    rmsFailures,
    runFolder,
    error,
    settledSwitches,
    settleTimeP50,
    settleTimeP90,
    settleTimeMax,
    dwellSegments,
    rmsBelow1Hz,
    rmsFrom1Hz,
    peakFrequency,
    logStartUtc,
    dateFrom,
  };
  static constexpr auto names = csvColumnNames<Column>({
      {log, "log"},
      {status, "status"},
      {switchesTotal, "switches_total"},
      {switchesConsidered, "switches_considered"},
      {meanAzimuth, "mean_azimuth_deg"},
      {meanElevation, "mean_elevation_deg"},
      {positionAngle, "position_angle_deg"},
      {settleErrorAverage, "settle_error_average_arcsec"},
      {settleErrorRms, "settle_error_rms_arcsec"},
      {windowRmsAverage, "window_rms_average_arcsec"},
      {windowRmsRms, "window_rms_rms_arcsec"},
      {peakFailures, "peak_failures"},
      {stayPutFailures, "stay_put_failures"},
      {rmsFailures, "rms_failures"},
      {runFolder, "run_folder"},
      {error, "error"},
      {settledSwitches, "settled_switches"},
      {settleTimeP50, "settle_time_p50_s"},
      {settleTimeP90, "settle_time_p90_s"},
      {settleTimeMax, "settle_time_max_s"},
      {dwellSegments, "dwell_segments"},
      {rmsBelow1Hz, "rms_below_1hz_arcsec"},
      {rmsFrom1Hz, "rms_from_1hz_arcsec"},
      {peakFrequency, "peak_frequency_hz"},
      {logStartUtc, "log_start_utc"},
      {dateFrom, "date_from"},
  });
};
using SummaryRow = CsvRow<SummaryColumn>;

// A log's row.
SummaryRow summaryRow(const BatchRun& run);

// The text of summary.csv: a header row, then one row per log in log order,
// each record ended by CRLF as RFC 4180 has it.
std::string summaryCsv(const std::vector<BatchRun>& runs);

}  // namespace probe
