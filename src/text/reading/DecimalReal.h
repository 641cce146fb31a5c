#pragma once

#include <cstdint>
#include <string_view>

#include "text/reading/PowersOfTen.h"

namespace probe {

// A decimal real as written in a record, taken apart by the scanner. Short
// digit strings are also collected in `significand`, so that most values
// convert with one exact operation; the written pieces are kept for the
// exact conversion of everything else.
struct DecimalReal {
  bool negative = false;
  std::string_view mantissa;        // digits with at most one point, as written
  std::string_view exponentDigits;  // empty when no exponent was written
  bool exponentNegative = false;

  // When `exact`, the value is significand * 10^scale (the digit string was
  // short enough to fit in 64 bits).
  bool exact = false;
  std::uint64_t significand = 0;
  std::int64_t scale = 0;
};

// Correctly rounded for any number of digits and any exponent.
double convertExactly(const DecimalReal& real);

// The double nearest to the value (ties to even). Beyond the largest double
// the result is an infinity; below the smallest denormal it is a zero, each
// with the value's sign.
inline double toDouble(const DecimalReal& real) {
  constexpr std::int64_t maxExactPower = 22;
  constexpr std::uint64_t maxExactSignificand = std::uint64_t{1} << 53;

  if (real.exact) {
    if (real.significand == 0) return real.negative ? -0.0 : 0.0;
    // Exact significand and exact power of ten: one correctly rounded operation.
    if (real.significand <= maxExactSignificand && real.scale >= -maxExactPower &&
        real.scale <= maxExactPower) {
      double value = static_cast<double>(real.significand);
      value = real.scale < 0 ? value / exactPowersOfTen[-real.scale]
                             : value * exactPowersOfTen[real.scale];
      return real.negative ? -value : value;
    }
  }
  return convertExactly(real);
}

}  // namespace probe
