/*
 * Writes to the file's name with .part added, then renames that over the file once the writes and
 * the close have succeeded.
 */
#include "text/files/WriteFileAtomically.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "text/files/CommandError.h"

namespace probe {
namespace {

[[noreturn]] void failOn(const std::filesystem::path& file) {
  throw CommandError(file.string() + ": " + std::strerror(errno));
}

}  // namespace

std::filesystem::path passingNameOf(const std::filesystem::path& file) {
  std::filesystem::path passing = file;
  passing += ".part";
  return passing;
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
  const std::filesystem::path passing = passingNameOf(file);
  // O_TRUNC empties a passing file that an earlier, stopped run left behind.
  const int fd = ::open(passing.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) failOn(passing);
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int reason = errno;
      ::close(fd);
      // The close may have changed errno, which failOn reads.
      errno = reason;
      failOn(passing);
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  // Some file systems report a failed write only at the close, so the rename waits for it.
  if (::close(fd) != 0) failOn(passing);
  if (std::rename(passing.c_str(), file.c_str()) != 0) failOn(file);
}

}  // namespace probe
