#pragma once

#include <string_view>

namespace probe {

// Writes `rest` to the descriptor until all of it is written or a write
// fails: then false, with errno telling why and `rest` holding what was not
// written. A write that a signal breaks off is tried again, unless
// `stopAtSignal` asks to hand the signal (EINTR) to the caller.
bool writeAll(int fd, std::string_view& rest, bool stopAtSignal = false);

}  // namespace probe
