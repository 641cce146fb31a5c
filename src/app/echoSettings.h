#pragma once

#include "app/RunOptions.h"

namespace probe {

// The common end of the start-up: without an input file the run stops with
// "No input file."; otherwise the settings are echoed in two console lines.
void echoSettings(const RunOptions& options);

}  // namespace probe
