#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/finished/PlotDataReader.h"
#include "kit/finished/SwitchRecord.h"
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
  void close() { file_.close(); }

 private:
  NewTextFile file_;
  long long windowEndMs_;
  double band_;
  std::vector<SettlingSample> samples_;
};

}  // namespace probe
