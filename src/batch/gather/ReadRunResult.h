#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "batch/gather/RunResult.h"
#include "batch/run/RunMarker.h"

namespace probe {

// Reads what a finished run left in its folder, given its current marker
// (CurrentRun): its statuses, the summary block of the report, the simple
// averages of the console output (which only the console shows), the
// failure log line and standard error. Without a current marker nothing of
// the folder is read, so that nothing stale passes for a result: the
// result holds only `whyNot` as its error.
RunResult readRunResult(const std::filesystem::path& runFolder, const std::string& logName,
                        const std::optional<RunMarker>& marker, const std::string& whyNot);

}  // namespace probe
