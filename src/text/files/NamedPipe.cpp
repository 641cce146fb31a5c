/*
 * Makes a FIFO, holds a reading end of it until letGo, and unlinks the name on destruction.
 */
#include "text/files/NamedPipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"

namespace probe {

NamedPipe::NamedPipe(std::filesystem::path path) : path_(std::move(path)) {
  if (::mkfifo(path_.c_str(), permissionsFor(0600)) != 0) {
    throw CommandError(path_.string() + ": cannot make a pipe: " + std::strerror(errno));
  }
  // Opening to read without waiting for a writer.
  keeper_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (keeper_ < 0) {
    // The unlink may change errno, so the reason is kept first.
    const int reason = errno;
    ::unlink(path_.c_str());
    throw CommandError(path_.string() + ": " + std::strerror(reason));
  }
}

NamedPipe::~NamedPipe() {
  letGo();
  ::unlink(path_.c_str());
}

void NamedPipe::letGo() {
  if (keeper_ < 0) return;
  ::close(keeper_);
  // Marks the end as closed, so that a later letGo, such as the destructor's, does not close a
  // reused number.
  keeper_ = -1;
}

}  // namespace probe
