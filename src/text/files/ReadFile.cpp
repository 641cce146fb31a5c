/*
 * Reads a file in blocks of up to 64 KiB until its end or the byte limit.
 */
#include "text/files/ReadFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace probe {

std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t limit) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string content;
  char block[1 << 16];
  while (content.size() < limit) {
    // The last read asks only for what the limit leaves: with a limit of 70000, at most 65536
    // bytes and then 4464.
    const ssize_t n = ::read(fd, block, std::min(sizeof block, limit - content.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(block, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

}  // namespace probe
