/*
 * Keeps a descriptor of the old working folder and returns through it with fchdir, which works
 * even if that folder has been renamed meanwhile.
 */
#include "text/files/WorkingFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "text/files/CommandError.h"

namespace probe {

WorkingFolder::WorkingFolder(const std::filesystem::path& folder)
    : back_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (back_ < 0 || ::chdir(folder.c_str()) != 0) {
    // Taken before the close, which may change errno.
    const std::string reason = std::strerror(errno);
    if (back_ >= 0) ::close(back_);
    back_ = -1;
    throw CommandError(folder.string() + ": " + reason);
  }
}

WorkingFolder::~WorkingFolder() {
  if (back_ < 0) return;
  [[maybe_unused]] const int ignored = ::fchdir(back_);
  ::close(back_);
}

}  // namespace probe
