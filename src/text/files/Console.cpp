#include "text/files/Console.h"

#include <unistd.h>

namespace probe {

Console::Console()
    : in_(STDIN_FILENO, 5, "", true),
      out_(STDOUT_FILENO, 6, "", OutputFile::Access::writeOnly,
           {.cutOldContent = false, .immediate = ::isatty(STDOUT_FILENO) == 1, .console = true}) {}

}  // namespace probe
