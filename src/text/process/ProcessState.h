#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace probe {

// What the process table says of a process now, from /proc/PID/stat.
struct ProcessState {
  char state = '?';  // 'R', 'S', 'Z' (ended, not yet reaped) ...
  pid_t parent = 0;
};

// None when there is no such process (any more).
std::optional<ProcessState> processState(pid_t pid);

// The bytes the process has read and written so far (its threads'
// included), from /proc/PID/io; none when it cannot be looked at.
std::optional<std::uint64_t> bytesMoved(pid_t pid);

// Whether the process has ended: gone, or ended and not yet reaped by its
// parent.
bool processEnded(pid_t pid);

}  // namespace probe
