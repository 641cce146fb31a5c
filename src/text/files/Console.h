#pragma once

#include "text/files/LineInput.h"
#include "text/files/OutputFile.h"

namespace probe {

// The console: standard input (unit 5) and standard output (unit 6), open for
// the whole run. Output is written record by record on a terminal and
// buffered like a file otherwise.
namespace console {

OutputFile& out();
LineInput& in();

}  // namespace console
}  // namespace probe
