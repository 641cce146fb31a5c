#pragma once

#include <filesystem>
#include <string>

#include "batch/gather/RunResult.h"

namespace probe {

// Reads what a run left in its folder: the completion marker, the summary
// block of the report, the simple averages of the console output (which
// only the console shows), the failure log line and standard error.
RunResult readRunResult(const std::filesystem::path& runFolder, const std::string& logName);

}  // namespace probe
