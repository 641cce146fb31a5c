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

}  // namespace probe
