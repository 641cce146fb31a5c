#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "batch/gather/RunResult.h"
#include "batch/run/RunMarker.h"

namespace probe {

// Reads what a finished run left in its folder, given its current marker
// (CurrentRun): its statuses, its standard error and, when it ended with
// status 0, the summary block of the report, the simple averages of the
// console output (which only the console shows) and the failure log line. Without a current marker
// nothing of the folder is read, so that nothing stale passes for a result: the result holds only
// `whyNot` as its error.
RunResult readRunResult(const std::filesystem::path& runFolder, const std::string& logName,
                        const std::optional<RunMarker>& marker, const std::string& whyNot);

}  // namespace probe
