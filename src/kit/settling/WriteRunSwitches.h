#pragma once

#include <string>

namespace probe {

// Writes the table of a finished run's switches (SwitchesCsv) at `path`,
// from the run's files in the working folder: the report `reportName` of
// the log `inputName`, the plot script, the switch table and the plot data.
// Beside it, the spectrum of the run's dwells (spectrum.csv and its figures,
// kit/response). Throws CommandError where they do not fit together.
void writeRunSwitches(const std::string& reportName, const std::string& inputName,
                      const std::string& path, double band);

}  // namespace probe
