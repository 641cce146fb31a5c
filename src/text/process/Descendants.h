#pragma once

#include <sys/types.h>

#include <chrono>
#include <vector>

namespace probe {

// Makes this process the one that inherits its orphaned descendants (a
// child subreaper), so that a process whose parent died early is still
// known here and can be ended with the rest.
void adoptOrphans();

// The processes descended from `pid` (children, their children, ...), as
// the process table shows them now.
std::vector<pid_t> descendantsOf(pid_t pid);

// Ends every process descended from this one, as the process table shows
// them now: SIGTERM to all, SIGKILL to any still there after `grace`; the
// children of this process are reaped. Returns once none is left.
void endDescendants(std::chrono::milliseconds grace = std::chrono::milliseconds(1000));

}  // namespace probe
