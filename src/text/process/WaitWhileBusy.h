#pragma once

#include <chrono>
#include <optional>

#include "text/process/ChildProcess.h"

namespace probe {

// Waits for a child for as long as it, or a process it started, keeps
// reading or writing: its exit status; nothing when they moved no byte for
// `stall`, in which case it has been stopped, as a child that hangs. Throws Interrupted as soon as a
// caught signal has come.
std::optional<int> waitWhileBusy(ChildProcess& child, std::chrono::milliseconds stall);

}  // namespace probe
