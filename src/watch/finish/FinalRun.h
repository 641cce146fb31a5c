#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "watch/live/LiveRun.h"

namespace probe {

// The watch's one run of the program on the whole log, once the watch
// ends: `pointingRecoveryProbe NAME WORDS` in the run folder, where NAME is
// the log's name, a link to the log as the batch makes it (or the log
// itself when the run folder is its folder). The run folder then holds
// what the program writes beside a log, byte for byte, and switches.csv
// from the kit. The switches after `lastPrinted`, which the live run did
// not print, are printed from it. The program's console goes to standard
// error. Returns the program's exit status (1 when switches.csv cannot be
// made from its files).
int finalRun(const LiveSettings& settings, const std::filesystem::path& log, int lastPrinted);

}  // namespace probe
