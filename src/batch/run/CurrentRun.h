#pragma once

#include <filesystem>
#include <optional>

#include "batch/plan/BatchPlan.h"
#include "batch/run/RunMarker.h"

namespace probe {

// The marker of a log's run while it still stands for the run this plan
// would make: same settings, same build of the programs, the log unchanged
// since the run started (size and modification time), and every file of the
// run as the run left it. None otherwise: no marker, or something changed,
// and the run is to be redone.
std::optional<RunMarker> currentMarker(const std::filesystem::path& runFolder,
                                       const PlannedLog& log, const BatchPlan& plan);

}  // namespace probe
