#pragma once

#include "figures/command/FiguresOptions.h"
#include "kit/command/OptionTable.h"

namespace probe {

// pointingProbeFigures' command line: options only. Reading it refuses (a
// usage CommandError) an argument it does not know, an option without its
// value or a number beyond its limits.
const OptionTable<FiguresOptions>& figuresOptionTable();

}  // namespace probe
