#include "batch/season/UtcInstant.h"

#include <cmath>

#include "text/writing/FixedFormat.h"

namespace probe {
namespace {

// The first and the last millisecond that four digits of year can name.
const long long earliest = CalendarDate{0, 1, 1}.daysSinceEpoch() * millisecondsPerDay;
const long long latest = (CalendarDate{9999, 12, 31}.daysSinceEpoch() + 1) * millisecondsPerDay - 1;

// Division that rounds towards minus infinity, for times before 1970.
long long floorDivide(long long value, long long divisor) {
  const long long quotient = value / divisor;
  return quotient * divisor > value ? quotient - 1 : quotient;
}

void appendTwo(std::string& text, long long value) {
  text += static_cast<char>('0' + value / 10);
  text += static_cast<char>('0' + value % 10);
}

}  // namespace

CalendarDate UtcInstant::date() const {
  return CalendarDate::fromDaysSinceEpoch(floorDivide(milliseconds, millisecondsPerDay));
}

std::string UtcInstant::isoText() const {
  const long long ofDay =
      milliseconds - floorDivide(milliseconds, millisecondsPerDay) * millisecondsPerDay;
  std::string text = date().text();
  text += 'T';
  appendTwo(text, ofDay / 3'600'000);
  text += ':';
  appendTwo(text, ofDay / 60'000 % 60);
  text += ':';
  appendTwo(text, ofDay / 1000 % 60);
  text += '.';
  const long long thousandths = ofDay % 1000;
  text += static_cast<char>('0' + thousandths / 100);
  appendTwo(text, thousandths % 100);
  text += 'Z';
  return text;
}

UtcInstant instantAfter(const CalendarDate& date, long long milliseconds) {
  return UtcInstant{date.daysSinceEpoch() * millisecondsPerDay + milliseconds};
}

std::optional<UtcInstant> instantAfter(const CalendarDate& date, double seconds) {
  // Beyond this no time of a log is meant, and the milliseconds stay exact.
  constexpr double farthest = 1e12;
  if (!std::isfinite(seconds) || std::fabs(seconds) > farthest) return std::nullopt;
  // The value to three decimals as the program's own fields print it: its
  // digits are the milliseconds.
  char text[24];
  const char* end = formatFixed(text, seconds, static_cast<int>(sizeof text), 3);
  long long milliseconds = 0;
  bool negative = false;
  for (const char* c = text; c != end; ++c) {
    if (*c == '-') negative = true;
    if (*c >= '0' && *c <= '9') milliseconds = milliseconds * 10 + (*c - '0');
  }
  const UtcInstant instant = instantAfter(date, negative ? -milliseconds : milliseconds);
  if (instant.milliseconds < earliest || instant.milliseconds > latest) return std::nullopt;
  return instant;
}

}  // namespace probe
