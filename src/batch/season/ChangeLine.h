#pragma once

#include <string>

#include "batch/season/SeasonChart.h"

namespace probe {

// The console's line for a change, without its line end: the group, the
// metric, the date of the change and of the alarm, and the levels before
// (the baseline's mean) and after (the mean from the change on), e.g.
// "dish-7: settle_time_p50_s changed on 2026-03-14 (alarm on 2026-03-16):
// 1.210 s before, 1.580 s after". The group's name is shown as text on
// one line, whatever bytes it holds.
std::string changeLine(const ChangeRow& change);

}  // namespace probe
