#pragma once

#include <string_view>

namespace probe::testing {

// A descriptor that hands out `content` and then refuses the next read: the
// peer of a socket closes with data of ours left unread, so the read after
// the content fails with "Connection reset by peer". -1 when it cannot be made.
int failingAfter(std::string_view content);

}  // namespace probe::testing
