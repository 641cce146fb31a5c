#include "kit/response/NineDigits.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace probe {

std::string nineDigits(double value) {
  char rounded[32];
  std::snprintf(rounded, sizeof rounded, "%.9g", value);
  const double target = std::strtod(rounded, nullptr);
  // The fewest digits that read back exactly as the rounded value, laid out
  // as Python and numpy show a number: plain from 1e-4 up to 1e16, with an
  // exponent outside.
  char text[400];
  const std::to_chars_result scientific =
      std::to_chars(text, text + sizeof text, target, std::chars_format::scientific);
  const std::string_view shown(text, scientific.ptr);
  const std::string_view after = shown.substr(shown.find('e') + 1);
  int exponent = 0;
  std::from_chars(after.data() + (after.front() == '+' ? 1 : 0), after.data() + after.size(),
                  exponent);
  if (exponent < -4 || exponent >= 16) return std::string(shown);
  const std::to_chars_result plain =
      std::to_chars(text, text + sizeof text, target, std::chars_format::fixed);
  return std::string(text, plain.ptr);
}

}  // namespace probe
