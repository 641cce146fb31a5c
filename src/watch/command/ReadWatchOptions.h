#pragma once

#include <string>
#include <vector>

#include "watch/command/WatchOptions.h"

namespace probe {

// Reads the command line from the one table of the command's options,
// which also gives the help text. Throws CommandError (a usage error) for
// an unknown option, a missing or wrong value or a missing log.
WatchOptions readWatchOptions(const std::vector<std::string>& arguments);

// The help text, from the same table.
std::string watchUsage();

}  // namespace probe
