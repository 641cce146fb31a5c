#pragma once

#include <cstddef>

#include "batch/command/BatchOptions.h"

namespace probe {

// About how many jobs GNU parallel will run at once for these options: its
// -j on this host's cores, for each host of the host lists. It only sizes
// the groups of logs (logsPerJob); GNU parallel itself decides the slots.
std::size_t jobSlots(const BatchOptions& options);

}  // namespace probe
