/*
 * Converts between seconds printed with three decimals and whole milliseconds, using integers
 * alone so that nothing is rounded.
 */
#include "kit/finished/PrintedMilliseconds.h"

#include "text/reading/TextField.h"

namespace probe {

std::optional<long long> millisecondsIn(std::string_view printed) {
  printed = trimBoth(printed);
  const bool negative = !printed.empty() && printed.front() == '-';
  if (negative) printed.remove_prefix(1);
  const std::size_t point = printed.find('.');
  // The point and three decimals make 4: "43215.120" has 9 characters with the point at 5. The
  // limit of 16 keeps the sum below from overflowing.
  if (point == std::string_view::npos || printed.size() - point != 4 || printed.size() > 16) {
    return std::nullopt;
  }
  long long value = 0;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    if (i == point) continue;
    const char c = printed[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// Writing each decimal separately keeps leading zeros: 5 gives "0.005".
std::string millisecondsText(long long milliseconds) {
  const long long rest = milliseconds % 1000;
  std::string text = std::to_string(milliseconds / 1000) + ".";
  text += static_cast<char>('0' + rest / 100);
  text += static_cast<char>('0' + rest / 10 % 10);
  text += static_cast<char>('0' + rest % 10);
  return text;
}

}  // namespace probe
