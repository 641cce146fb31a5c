/*
 * Writes doubles as decimals without exponent through std::to_chars, rounding first where the last
 * digits would only show arithmetic noise.
 */
#include "text/writing/PlainDecimal.h"

#include <charconv>

namespace probe {

std::string plainDecimal(double value) {
  // The largest double has 309 digits before the point.
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

std::string plainDecimal(const std::optional<double>& value) {
  return value ? plainDecimal(*value) : std::string();
}

// Rounds by writing 9 significant digits and reading them back: 0.30000000000000004 is written as
// "0.3" and read as the double nearest to it, whose shortest form is "0.3".
std::string roundedDecimal(double value) {
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9);
  double rounded = value;
  std::from_chars(text, written.ptr, rounded);
  return plainDecimal(rounded);
}

std::string roundedDecimal(const std::optional<double>& value) {
  return value ? roundedDecimal(*value) : std::string();
}

}  // namespace probe
