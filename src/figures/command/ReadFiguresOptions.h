#pragma once

#include "figures/command/FiguresOptions.h"

namespace probe {

// Reads the command line; throws CommandError for an argument it does not
// know or an option without its value.
FiguresOptions readFiguresOptions(int argc, const char* const* argv);

}  // namespace probe
