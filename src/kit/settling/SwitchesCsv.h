#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/finished/PlotDataReader.h"
#include "kit/finished/SwitchRecord.h"
#include "kit/settling/SwitchMeasures.h"
#include "text/files/NewTextFile.h"

namespace probe {

// The table of a run's measured switches, one row per switch in order:
// what the report and the switch table say of it and how it settled, for
// people's tools (RFC 4180, a header row, units in the column names, empty
// fields for what the run does not tell, plain decimals, TRUE and FALSE).
class SwitchesCsv {
 public:
  static constexpr std::string_view fileName = "switches.csv";
  static const std::vector<std::string_view>& header();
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
