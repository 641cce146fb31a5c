#pragma once

#include "app/AntennaTiming.h"
#include "app/RunOptions.h"
#include "log/PositionLogReader.h"

namespace probe {

// Classifies the command-line arguments one by one, first to last: a leading
// "-" asks for the usage text; then a number (the switch limit), a keyword,
// the first existing file (the position log, opened at once) or else an
// antenna type word. Later arguments override earlier ones. The timing
// follows the final antenna type.
void readArguments(RunOptions& options, AntennaTiming& timing, PositionLogReader& reader);

}  // namespace probe
