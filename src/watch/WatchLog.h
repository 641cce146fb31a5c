#pragma once

#include "watch/command/WatchOptions.h"

namespace probe {

// Follows the log and analyses it as it is written (LiveRun) until the
// logger ends, the log stays idle or a signal comes; then reads it once
// more and makes the final run (finalRun). Returns the final run's exit
// status, or 128 plus the signal. Throws CommandError when the program
// cannot be found or the run folder made.
int watchLog(const WatchOptions& options);

}  // namespace probe
