/*
 * Writes a whole text to a descriptor, carrying on after interrupted and partial writes, until
 * done or failed.
 */
#include "batch/FeedInput.h"

#include <unistd.h>

#include <cerrno>

namespace probe {

void feedInput(int input, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(input, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    // A pipe may take less than offered: of 10 bytes with 4 taken, 6 remain for the next turn.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace probe
