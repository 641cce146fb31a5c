#pragma once

#include "app/RunOptions.h"
#include "log/PositionLogReader.h"
#include "text/files/Console.h"

namespace probe {

// Asks for the run's settings on the console, when the program was started
// without arguments: input file (opened at once), plot, antenna type, switch
// limit and switch selection.
void runDialogue(Console& console, RunOptions& options, PositionLogReader& reader);

}  // namespace probe
