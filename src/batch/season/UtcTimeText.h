#pragma once

#include <optional>
#include <string_view>

#include "batch/season/UtcInstant.h"

namespace probe {

// A time written in ISO 8601 as weather stations and pandas write them:
// "YYYY-MM-DDThh:mm:ss.sssZ" and its variants, with blanks around it:
// - "T", "t" or one blank between the date and the time;
// - the seconds may be left out, and have a fraction of any length after
//   "." or "," (rounded to the millisecond, half up); 60 is a leap second,
//   which counts as the next minute's start;
// - "Z" or "z", or no zone at all, is UTC; an offset "+hh:mm", "+hhmm" or
//   "+hh" (or "-") says the time is that far ahead of UTC (or behind) and is
//   brought back to UTC;
// - a date alone is its midnight.
// None for anything else, or for a field out of its range.
std::optional<UtcInstant> readUtcTime(std::string_view text);

}  // namespace probe
