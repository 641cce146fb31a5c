#include "kit/response/NineDigits.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace probe {

std::string nineDigits(double value) {
  char rounded[32];
  std::snprintf(rounded, sizeof rounded, "%.9g", value);
  // The shortest text, plain or with an exponent, that reads back exactly
  // as the rounded value.
  char shortest[32];
  const std::to_chars_result end =
      std::to_chars(shortest, shortest + sizeof shortest, std::strtod(rounded, nullptr));
  return std::string(shortest, end.ptr);
}

}  // namespace probe
