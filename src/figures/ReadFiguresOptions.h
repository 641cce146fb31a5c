#pragma once

#include "figures/FiguresOptions.h"

namespace probe::figures {

// Reads the command line; throws FiguresError for an argument it does not
// know or an option without its value.
FiguresOptions readFiguresOptions(int argc, const char* const* argv);

}  // namespace probe::figures
