#pragma once

#include "figures/command/FiguresOptions.h"

namespace probe {

// Reads the command line; throws CommandError for an argument it does not
// know, an option without its value or a count of gnuplots that is no
// whole number from 1 to mostGnuplots.
FiguresOptions readFiguresOptions(int argc, const char* const* argv);

}  // namespace probe
