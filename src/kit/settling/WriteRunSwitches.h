#pragma once

#include <string>

#include "kit/run/FinishedRun.h"

namespace probe {

// Writes the table of a finished run's switches (SwitchesCsv) at `path`,
// from the run's files in the working folder. Throws CommandError where
// they do not fit together.
void writeRunSwitches(const FinishedRun& run, const std::string& path, double band);

}  // namespace probe
