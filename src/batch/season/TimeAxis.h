#pragma once

#include <string>

#include "batch/season/UtcInstant.h"

namespace probe {

// gnuplot's axes of dates and times: a time is given as seconds since 1970
// and shown in UTC by the axis's format, so that no time zone and no
// reading of dates by gnuplot is involved.

// A time on such an axis: seconds since 1970, to the millisecond.
std::string axisTime(UtcInstant time);

// The tics of an x axis spanning `spanMilliseconds`: at most seven, none
// overlapping another, a step of whole hours, days or weeks, with the clock
// time under the date when the step is shorter than a day.
std::string timeTics(long long spanMilliseconds);

}  // namespace probe
