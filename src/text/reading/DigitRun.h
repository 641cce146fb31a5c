#pragma once

#include <cstdint>

#include "text/reading/EightChars.h"
#include "text/reading/ListChars.h"
#include "text/reading/PowersOfTen.h"

namespace probe {

// Reads the run of decimal digits at `p` into `value` (value * 10^n + the n
// digits) and returns the end of the run. The value wraps for runs longer
// than 19 digits; callers tell those apart by the run's length.
inline const char* addDigitRun(const char* p, const char* end, std::uint64_t& value) {
  if constexpr (eightCharsAvailable) {
    while (end - p >= 8) {
      const std::uint64_t chunk = eightChars::load(p);
      const unsigned count = eightChars::countDigits(chunk);
      if (count == 0) return p;
      value = value * powersOfTen[count] + eightChars::digitsValue(chunk, count);
      p += count;
      if (count < 8) return p;
    }
  }
  for (; p != end && isDecimalDigit(*p); ++p) value = value * 10 + static_cast<unsigned>(*p - '0');
  return p;
}

}  // namespace probe
