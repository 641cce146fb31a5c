#pragma once

#include "kit/command/OptionTable.h"
#include "watch/command/WatchOptions.h"

namespace probe {

// pointingProbeWatch's command line: the options, then the log and the
// program's words (after "--" too, for a log whose name starts with "-").
// Reading it refuses (a usage CommandError) an unknown option, a missing or
// wrong value or a missing log.
const OptionTable<WatchOptions>& watchOptionTable();

}  // namespace probe
