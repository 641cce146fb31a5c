#pragma once

#include <filesystem>

#include "batch/plan/BatchPlan.h"

namespace probe {

// How a log's analysis runs: in the worker's own process, as nearly every
// log is (runInProcess), or alone in a process of its own, the program, for
// a log whose analysis in the worker's process did not come to its end
// (runAlone: a crash is the run's exit status, a hang a stop after the
// plan's log timeout).
enum class RunWay : unsigned char { inProcess, alone };

// Runs one log afresh in its run folder: the analysis, the run's tables
// (switches.csv, spectrum.csv, spectrum-bands.csv) and, with figures, its
// figures; then marks the run finished (RunMarker), last. A run that a
// signal cuts off is never marked. Throws CommandError when the run folder
// or its marker cannot be written, Interrupted when a signal comes.
void runLog(const PlannedLog& log, const BatchPlan& plan, const std::filesystem::path& runFolder,
            RunWay way);

// The exit status of a run stopped because its analysis read and wrote
// nothing for the log timeout, as `timeout` reports a command it stopped.
inline constexpr int stoppedRunStatus = 124;

}  // namespace probe
