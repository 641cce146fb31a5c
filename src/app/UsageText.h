#pragma once

#include "text/files/OutputFile.h"

namespace probe {

// Writes the usage text on the console.
void help(OutputFile& console);

}  // namespace probe
