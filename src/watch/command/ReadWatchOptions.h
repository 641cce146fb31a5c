#pragma once

#include <string>
#include <vector>

#include "kit/command/OptionTable.h"
#include "watch/command/WatchOptions.h"

namespace probe {

// pointingProbeWatch's options, its --help and --version.
const OptionTable& watchOptionTable();

// Reads the command line: the options, then the log and the program's
// words (after "--" too, for a log whose name starts with "-"). Throws
// CommandError (usage) for an unknown option, a missing or wrong value or
// a missing log.
WatchOptions readWatchOptions(const std::vector<std::string>& arguments);

}  // namespace probe
