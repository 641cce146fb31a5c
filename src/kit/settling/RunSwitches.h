#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "kit/settling/SwitchesCsv.h"

namespace probe {

// What a season's statistics take from one row of a run's switches.csv.
struct SwitchSettlingRow {
  std::optional<double> settleTime;   // s
  std::optional<double> settleError;  // total error at the settle time, arcsec
  std::optional<double> windowRms;    // total RMS over the window, arcsec
  std::optional<double> azimuth;      // commanded at the settle time, degrees
  std::optional<double> elevation;
  std::optional<bool> peakPassed;
  std::optional<bool> stayPutPassed;
  std::optional<bool> rmsPassed;
  // How it answered its step (kit/response).
  std::optional<double> overshootPercent;
  std::optional<double> slewRatePeak;  // deg/s
  std::optional<double> deadTime;      // s
  std::optional<double> dampingRatio;
};

// The rows of a run's switches.csv, as written, and their figures. A file
// that is missing or not such a table gives none.
struct RunSwitches {
  std::vector<SwitchRow> rows;
  std::vector<SwitchSettlingRow> figures;
};
RunSwitches readRunSwitches(const std::filesystem::path& file);

}  // namespace probe
