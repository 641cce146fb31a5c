/*
 * Holds an exclusive flock through a descriptor kept open for the object's life.
 */
#include "batch/run/OutputFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "text/files/CommandError.h"

namespace probe {

OutputFolderLock::OutputFolderLock(const std::filesystem::path& outputFolder) {
  const std::filesystem::path lock = outputFolder / "lock";
  // Only the batch holds it: whatever it started ends with it.
  fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) throw CommandError(lock.string() + ": " + std::strerror(errno));
  // LOCK_NB makes a held lock fail at once instead of waiting.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // A throwing constructor runs no destructor, so the descriptor is closed here; errno is saved
    // first, as close may overwrite it.
    const int reason = errno;
    ::close(fd_);
    if (reason == EWOULDBLOCK) {
      throw CommandError(outputFolder.string() + ": another batch is using this output folder");
    }
    throw CommandError(lock.string() + ": " + std::strerror(reason));
  }
}

OutputFolderLock::~OutputFolderLock() { ::close(fd_); }

}  // namespace probe
