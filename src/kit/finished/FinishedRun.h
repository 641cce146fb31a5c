#pragma once

#include <optional>
#include <string>

#include "kit/finished/ReportReader.h"

namespace probe {

// What the files of a finished analysis run in the working folder tell,
// once they have been found to fit together.
struct FinishedRun {
  std::string inputName;    // the log's name as the run was given it
  std::string reportName;   // where the report is, from the working folder
  std::string antennaType;  // "Main" or "OBX "
  int switches = 0;         // measured switches
  int failing = 0;          // of them, those that failed a test
  ReportSummary summary;
};

// Finds the run in the working folder and checks it through: its plot
// script ends with "exit", its report has its summary and its switch table
// its header, and the three tell of the same switches of the same log. The
// report is `reportName`, or else the one the analysis names after the log,
// whose name the plot script's titles give (for a run without switches, the
// failure log's last line). Throws CommandError where there is no finished
// run or its files do not fit together, and Interrupted once a signal caught
// by Interruption has come. The plot data is checked as the figures are
// drawn.
FinishedRun findFinishedRun(const std::optional<std::string>& reportName);

}  // namespace probe
