#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace probe {

// A day of the Gregorian calendar, carried back before 1582 as ISO 8601
// does, in the years 0 to 9999 that a date of four digits can name. No time
// zone is involved anywhere: the season's dates and times are UTC.
struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length

  // The date, when these name a real one (29 February only in a leap year).
  static std::optional<CalendarDate> of(int year, int month, int day);

  // Days since 1970-01-01 (negative before it), and back.
  long long daysSinceEpoch() const;
  static CalendarDate fromDaysSinceEpoch(long long days);

  // "YYYY-MM-DD".
  std::string text() const;

  auto operator<=>(const CalendarDate&) const = default;
};

// The date whose year, month and day are written in these texts, digits
// only (no sign, no blank, at least one digit each), when it is a real date.
std::optional<CalendarDate> dateOfDigits(std::string_view year, std::string_view month,
                                         std::string_view day);

}  // namespace probe
