/*
 * Checks, converts and writes calendar dates with integer arithmetic alone. Texts become numbers
 * and then pass through the one range check, while the two day-count conversions are inverses
 * built on the same March-based year and 400-year eras. The conversion from days does not check
 * that the year fits four digits.
 */
#include "batch/season/CalendarDate.h"

namespace probe {
namespace {

bool isLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysIn(int year, int month) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be 1 to 12, as it indexes the table.
  return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// The number the digits write; none for an empty text, anything but a digit,
// or more digits than a date's field needs.
std::optional<int> digitsValue(std::string_view digits) {
  // Four digits at most also keep the value within 9999, far from overflow.
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

void appendDigits(std::string& text, int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) text.append(width - digits.size(), '0');
  text += digits;
}

}  // namespace

std::optional<CalendarDate> CalendarDate::of(int year, int month, int day) {
  // The month is tested before daysIn is called, which relies on it.
  if (year < 0 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) {
    return std::nullopt;
  }
  return CalendarDate{year, month, day};
}

// The civil calendar counted in eras of 400 years, which repeat exactly
// (146097 days each), with years starting on 1 March so that the leap day
// comes last.
long long CalendarDate::daysSinceEpoch() const {
  const long long y = year - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted first: January of year 0 gives y
  // = -1, era -1 and year 399 of that era.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;                                             // 0 to 399
  // Months count from March as 0, and (153 * m + 2) / 5 gives the days before each: 0, 31 for
  // April, 61 for May.
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // 0 to 365
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 719468 is the count from 1 March of year 0 to 1970-01-01: era 4 and day 135080 give 584388 +
  // 135080, so that date yields 0.
  return era * 146097 + dayOfEra - 719468;
}

CalendarDate CalendarDate::fromDaysSinceEpoch(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;  // 0 to 146096
  // The corrections take out the leap days before dividing by 365; for day 135080 that is (135080
  // - 92 + 3 - 0) / 365 = 369.
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // 0 to 399
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 to 11, from March
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // January and February belong to the March-based year before, so they get one year back.
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return CalendarDate{year, month, day};
}

std::string CalendarDate::text() const {
  std::string text;
  text.reserve(10);
  appendDigits(text, year, 4);
  text += '-';
  appendDigits(text, month, 2);
  text += '-';
  appendDigits(text, day, 2);
  return text;
}

std::optional<CalendarDate> dateOfDigits(std::string_view year, std::string_view month,
                                         std::string_view day) {
  const std::optional<int> y = digitsValue(year), m = digitsValue(month), d = digitsValue(day);
  if (!y || !m || !d) return std::nullopt;
  return CalendarDate::of(*y, *m, *d);
}

}  // namespace probe
