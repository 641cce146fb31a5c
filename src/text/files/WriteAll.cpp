/*
 * Repeats write until the whole view is out.
 */
#include "text/files/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace probe {

bool writeAll(int fd, std::string_view& rest, bool stopAtSignal) {
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0) {
      if (errno == EINTR && !stopAtSignal) continue;
      return false;
    }
    // A write may take only part; the rest goes in the next round.
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace probe
