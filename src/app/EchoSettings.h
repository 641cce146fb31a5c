#pragma once

#include "app/RunOptions.h"
#include "text/files/OutputFile.h"

namespace probe {

// The common end of the start-up: without an input file the run stops with
// "No input file."; otherwise the settings are echoed in two console lines.
void echoSettings(OutputFile& console, const RunOptions& options);

}  // namespace probe
