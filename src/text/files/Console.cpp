#include "text/files/Console.h"

#include <unistd.h>

namespace probe::console {

OutputFile& out() {
  static OutputFile file(
      STDOUT_FILENO, 6, "", OutputFile::Access::writeOnly,
      {.cutOldContent = false, .immediate = ::isatty(STDOUT_FILENO) == 1, .console = true});
  return file;
}

LineInput& in() {
  static LineInput file(STDIN_FILENO, 5, "", true);
  return file;
}

}  // namespace probe::console
