/*
 * Makes a socket that delivers given text and then fails.
 */
#include "support/FailingInput.h"

#include <sys/socket.h>
#include <unistd.h>

namespace probe::testing {

int failingAfter(std::string_view content) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return -1;
  // This byte stays unread at the far end, which makes its close a reset.
  if (write(ends[0], "x", 1) != 1 ||
      write(ends[1], content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
    return -1;
  }
  close(ends[1]);
  return ends[0];
}

}  // namespace probe::testing
