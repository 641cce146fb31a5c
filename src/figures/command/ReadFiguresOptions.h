#pragma once

#include "figures/command/FiguresOptions.h"
#include "kit/command/OptionTable.h"

namespace probe {

// pointingProbeFigures' options, its --help and --version.
const OptionTable& figuresOptionTable();

// Reads the command line; throws CommandError (usage) for an argument it
// does not know, an option without its value or a number beyond its limits.
FiguresOptions readFiguresOptions(int argc, const char* const* argv);

}  // namespace probe
