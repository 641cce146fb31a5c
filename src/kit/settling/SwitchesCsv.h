#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/finished/PlotDataReader.h"
#include "kit/finished/SwitchRecord.h"
#include "kit/settling/SwitchMeasures.h"
#include "text/files/NewTextFile.h"
#include "text/tables/CsvRow.h"

namespace probe {

// The columns of a run's switches.csv, in the file's order.
struct SwitchColumn {
  enum Column : std::size_t {
    number,
    time,
    parity,
    stepDistance,
    azimuth,
    elevation,
    settleErrorAzimuth,
    settleErrorElevation,
    settleErrorTotal,
    windowRmsAzimuth,
    windowRmsElevation,
    windowRmsTotal,
    peakPassed,
    stayPutPassed,
    rmsPassed,
    cutShort,
    entryTime,
    settleTime,
    halfTime,
    maxErrorAfterEntry,
    stepAxis,
    stepSize,
    deadTime,
    slewRatePeak,
    overshoot,
    overshootPercent,
    overshootTime,
    dampingRatio,
  };
  static constexpr auto names = csvColumnNames<Column>({
      {number, "switch"},
      {time, "time_s"},
      {parity, "parity"},
      {stepDistance, "step_distance_deg"},
      {azimuth, "azimuth_deg"},
      {elevation, "elevation_deg"},
      {settleErrorAzimuth, "settle_error_azimuth_arcsec"},
      {settleErrorElevation, "settle_error_elevation_arcsec"},
      {settleErrorTotal, "settle_error_total_arcsec"},
      {windowRmsAzimuth, "window_rms_azimuth_arcsec"},
      {windowRmsElevation, "window_rms_elevation_arcsec"},
      {windowRmsTotal, "window_rms_total_arcsec"},
      {peakPassed, "peak_passed"},
      {stayPutPassed, "stay_put_passed"},
      {rmsPassed, "rms_passed"},
      {cutShort, "cut_short"},
      {entryTime, "entry_time_s"},
      {settleTime, "settle_time_s"},
      {halfTime, "half_time_s"},
      {maxErrorAfterEntry, "max_error_after_entry_arcsec"},
      {stepAxis, "step_axis"},
      {stepSize, "step_arcsec"},
      {deadTime, "dead_time_s"},
      {slewRatePeak, "slew_rate_peak_deg_s"},
      {overshoot, "overshoot_arcsec"},
      {overshootPercent, "overshoot_percent"},
      {overshootTime, "overshoot_time_s"},
      {dampingRatio, "damping_ratio"},
  });
};
using SwitchRow = CsvRow<SwitchColumn>;

// The row of a switch: what the run printed of it and its measures.
SwitchRow switchRow(const SwitchRecord& record, const SwitchMeasures& measures);

class SwitchesCsv {
 public:
  static constexpr std::string_view fileName = "switches.csv";
  // The header's names joined by commas, as the file's first line has them.
  static const std::string& headerLine();

  // A new table at `path` for a run of this antenna type; settling is
  // judged against `band` arcsec.
  SwitchesCsv(std::string path, std::string_view antennaType, double band);

  // Writes the switch's row: what the run printed of it and its measures.
  void write(const SwitchRecord& record, const SwitchMeasures& measures);
  // Measures the switch from the plot data samples around it (those
  // SampleWindows gives) against the table's band and antenna type, writes
  // its row and returns its settling.
  SwitchSettling add(const SwitchRecord& record, std::span<const PlotSample> around);
  // The row that write() wrote last, without its line end.
  const std::string& lastRow() const { return lastRow_; }
  // Writes out the rows so far, for a reader who follows the table.
  void flush() { file_.flush(); }
  void close() { file_.close(); }

  // The times of the switches written so far, in whole milliseconds, and
  // how long after each its RMS window ends: where the run's dwells begin.
  const std::vector<long long>& switchTimesMs() const { return switchTimesMs_; }
  long long windowEndMs() const { return windowEndMs_; }

 private:
  NewTextFile file_;
  long long windowEndMs_;
  double band_;
  std::string lastRow_;
  std::vector<long long> switchTimesMs_;
};

}  // namespace probe
