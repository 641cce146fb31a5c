#pragma once

#include "app/AntennaTiming.h"
#include "app/RunOptions.h"
#include "log/PositionLogReader.h"

namespace probe {

// Asks for the run's settings on the console, when the program was started
// without arguments: input file (opened at once), plot, antenna type, switch
// limit and switch selection.
void runDialogue(RunOptions& options, AntennaTiming& timing, PositionLogReader& reader);

}  // namespace probe
