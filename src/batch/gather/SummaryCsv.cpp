#include "batch/gather/SummaryCsv.h"

#include <array>
#include <string_view>

#include "text/writing/CsvField.h"

namespace probe {
namespace {

// The settle-time columns came later: they follow the older ones, so that
// a reader that counts columns still finds those where they were.
constexpr std::array<std::string_view, 24> header{
    "log",
    "status",
    "switches_total",
    "switches_considered",
    "mean_azimuth_deg",
    "mean_elevation_deg",
    "position_angle_deg",
    "settle_error_average_arcsec",
    "settle_error_rms_arcsec",
    "window_rms_average_arcsec",
    "window_rms_rms_arcsec",
    "peak_failures",
    "stay_put_failures",
    "rms_failures",
    "run_folder",
    "error",
    "settled_switches",
    "settle_time_p50_s",
    "settle_time_p90_s",
    "settle_time_max_s",
    "dwell_segments",
    "rms_below_1hz_arcsec",
    "rms_from_1hz_arcsec",
    "peak_frequency_hz",
};

void addRecord(std::string& csv, const std::array<std::string_view, header.size()>& fields) {
  csv += csvRecord(fields);
}

}  // namespace

std::string summaryCsv(const std::vector<BatchRun>& runs) {
  std::string csv;
  addRecord(csv, header);
  for (const BatchRun& run : runs) {
    const RunResult& r = run.result;
    const std::string status = r.status ? std::to_string(*r.status) : std::string();
    addRecord(csv, {run.logName,       status,
                    r.switchesTotal,   r.switchesConsidered,
                    r.meanAzimuth,     r.meanElevation,
                    r.positionAngle,   r.settleErrorAverage,
                    r.settleErrorRms,  r.windowRmsAverage,
                    r.windowRmsRms,    r.peakFailures,
                    r.stayPutFailures, r.rmsFailures,
                    run.runFolder,     r.lastError,
                    r.settledSwitches, r.settleTimeP50,
                    r.settleTimeP90,   r.settleTimeMax,
                    r.dwellSegments,   r.rmsBelow1Hz,
                    r.rmsFrom1Hz,      r.peakFrequency});
  }
  return csv;
}

}  // namespace probe
