#pragma once

#include <compare>
#include <optional>
#include <string>

#include "batch/season/CalendarDate.h"

namespace probe {

inline constexpr long long millisecondsPerDay = 86'400'000;

// A moment in UTC as whole milliseconds since 1970-01-01T00:00:00Z, within
// the years 0 to 9999: what the season's tables sort, match and print. The
// program prints its times to the millisecond, so nothing finer is lost.
struct UtcInstant {
  long long milliseconds = 0;

  CalendarDate date() const;
  // "YYYY-MM-DDThh:mm:ss.sssZ", as the tables give every time.
  std::string isoText() const;

  auto operator<=>(const UtcInstant&) const = default;
};

// The moment `milliseconds` after the date's midnight. A log's times of day
// run on past 86400 s after midnight, so a time beyond a day falls on a
// later date.
UtcInstant instantAfter(const CalendarDate& date, long long milliseconds);

// The same for a time in seconds as the program read it, to the millisecond
// the program prints (rounded from the stored binary value, an exact tie to
// even, as its fixed-point fields are); none for a time that is not finite
// or that leaves the years 0 to 9999.
std::optional<UtcInstant> instantAfter(const CalendarDate& date, double seconds);

}  // namespace probe
