#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/finished/PlotDataReader.h"
#include "kit/finished/SwitchRecord.h"
#include "kit/response/StepResponse.h"
#include "kit/settling/SwitchSettling.h"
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

  // Works out the switch's settling from the plot data samples around it
  // (those SampleWindows gives), writes its row and returns the settling.
  SwitchSettling add(const SwitchRecord& record, std::span<const PlotSample> around);
  // The row that add() wrote last, without its line end.
  const std::string& lastRow() const { return lastRow_; }
  // Writes out the rows so far, for a reader who follows the table.
  void flush() { file_.flush(); }
  void close() { file_.close(); }

  // The times of the switches added so far, in whole milliseconds, and how
  // long after each its RMS window ends: where the run's dwells begin.
  const std::vector<long long>& switchTimesMs() const { return switchTimesMs_; }
  long long windowEndMs() const { return windowEndMs_; }
  // The last switch added: its step's samples and how it answered the step.
  std::span<const StepSample> lastStep() const { return stepSamples_; }
  const StepResponse& lastResponse() const { return response_; }

 private:
  NewTextFile file_;
  long long windowEndMs_;
  double band_;
  std::vector<SettlingSample> samples_;
  std::string lastRow_;
  std::vector<StepSample> stepSamples_;
  std::vector<long long> switchTimesMs_;
  StepResponse response_;
};

}  // namespace probe
