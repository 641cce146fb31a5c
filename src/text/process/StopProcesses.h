#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <vector>

namespace probe {

// Ends processes, the one way this code ends any: SIGTERM to each, then
// SIGKILL to any still there after `grace`. `left` gives the processes still
// to end, having reaped those of this process's children that have ended; it
// is asked again every few milliseconds, so that one that appears meanwhile
// is ended too, until it gives none. One that even SIGKILL does not end
// within seconds (stuck in the kernel) is left.
void stopProcesses(const std::function<std::vector<pid_t>()>& left,
                   std::chrono::milliseconds grace);

}  // namespace probe
