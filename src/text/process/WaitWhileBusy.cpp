#include "text/process/WaitWhileBusy.h"

#include <algorithm>

#include "text/process/Descendants.h"
#include "text/process/ProcessState.h"

namespace probe {

std::optional<int> waitWhileBusy(ChildProcess& child, std::chrono::milliseconds stall) {
  using Clock = std::chrono::steady_clock;
  // Looks at the child's work at least once a second, and often enough to
  // see a short stall.
  const std::chrono::milliseconds look =
      std::clamp(stall / 4, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
  std::optional<std::uint64_t> moved;
  Clock::time_point lastMove = Clock::now();
  for (;;) {
    if (const std::optional<int> status = child.waitAtMost(look)) return status;
    // The bytes that the child and the processes it started have moved:
    // a child may wait while one of its own works.
    std::optional<std::uint64_t> now = bytesMoved(child.pid());
    for (const pid_t descendant : descendantsOf(child.pid())) {
      if (now) *now += bytesMoved(descendant).value_or(0);
    }
    if (now != moved) {
      moved = now;
      lastMove = Clock::now();
    } else if (Clock::now() - lastMove >= stall) {
      child.stop();
      return std::nullopt;
    }
  }
}

}  // namespace probe
