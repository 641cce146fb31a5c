#pragma once

#include <cstdint>
#include <string_view>

namespace probe {

// A decimal real as written in a record, taken apart by the scanner. The
// leading significant digits are collected in `significand` so that most
// values convert with one exact operation; the written pieces are kept for
// the exact conversion of everything else.
struct DecimalReal {
  bool negative = false;
  std::string_view mantissa;      // digits with at most one point, as written
  std::string_view exponentDigits;  // empty when no exponent was written
  bool exponentNegative = false;

  std::uint64_t significand = 0;  // at most 19 significant digits
  std::int64_t scale = 0;         // value = significand * 10^scale unless truncated
  bool truncated = false;         // a nonzero digit did not fit in `significand`
};

// The double nearest to the value (ties to even). Beyond the largest double
// the result is an infinity; below the smallest denormal it is a zero, each
// with the value's sign.
double toDouble(const DecimalReal& real);

}  // namespace probe
