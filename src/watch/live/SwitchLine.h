#pragma once

#include <string>

#include "analysis/AntennaTiming.h"
#include "kit/finished/SwitchRecord.h"
#include "kit/settling/SwitchSettling.h"

namespace probe {

// The console line of one final switch: its number, time of day, parity,
// the error at the settle time with its verdict, the stay-put verdict, the
// window RMS with its verdict and the settle time. A failed test says FAIL;
// with `colour`, for a terminal, failures are red and passes green.
std::string switchLine(const SwitchRecord& record, const SwitchSettling& settling,
                       const AntennaTiming& timing, bool colour);

}  // namespace probe
