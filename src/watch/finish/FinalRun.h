#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "watch/live/LiveRun.h"

namespace probe {

// The watch's one run of the program on the whole log, once the watch
// ends, in the run folder, on the log under its name there (programLogName:
// a link to the log, or the log itself when it has that name there). The
// run folder then holds what the program writes there, byte for byte, and
// switches.csv from the kit. The switches after `lastPrinted`, which the
// live run did not print, are printed from it. The program's console goes
// to standard error. Returns the program's exit status (1 when
// switches.csv cannot be made from its files).
int finalRun(const LiveSettings& settings, const std::filesystem::path& log, int lastPrinted);

}  // namespace probe
