/*
 * Wraps two descriptors as units 5 and 6, leaving old output uncut and asking isatty whether to
 * write immediately.
 */
#include "text/files/Console.h"

#include <unistd.h>

namespace probe {

Console::Console() : Console(STDIN_FILENO, STDOUT_FILENO) {}

Console::Console(int input, int output)
    : in_(input, 5, "", true),
      out_(output, 6, "", OutputFile::Access::writeOnly,
           {.cutOldContent = false, .immediate = ::isatty(output) == 1, .console = true}) {}

}  // namespace probe
