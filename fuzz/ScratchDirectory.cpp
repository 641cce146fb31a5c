/*
 * Sets up the process once, through function-local statics initialised on the first call; later
 * calls just return the stored path.
 */
#include "ScratchDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/TempDir.h"

namespace probe::fuzzing {

const std::string& enterScratchDirectory() {
  // Must be built before path, whose initialiser changes into this directory.
  static const testing::TempDir scratch;  // removed at exit
  static const std::string path = [] {
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (::chdir(scratch.path().c_str()) != 0 || devNull < 0 || ::dup2(devNull, STDOUT_FILENO) < 0) {
      std::perror("scratch directory");
      std::abort();
    }
    ::close(devNull);
    return scratch.path().string();
  }();
  return path;
}

}  // namespace probe::fuzzing
