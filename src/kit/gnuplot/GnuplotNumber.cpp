/*
 * Prints a double in fixed notation with std::to_chars, which writes a decimal point whatever the
 * locale.
 */
#include "kit/gnuplot/GnuplotNumber.h"

#include <charconv>
#include <cmath>

namespace probe {

std::string gnuplotNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "NaN";
  char digits[64];
  const auto result =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  return std::string(digits, result.ptr);
}

}  // namespace probe
