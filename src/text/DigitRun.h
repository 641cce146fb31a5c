#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "text/ListChars.h"

namespace probe {

// Reads the run of decimal digits at `p` into `value` (value * 10^n + the n
// digits) and returns the end of the run. The value wraps for runs longer
// than 19 digits; callers tell those apart by the run's length.
//
// Records are read millions of times, so eight characters are tested and
// converted at once where eight are left in the record.
inline const char* addDigitRun(const char* p, const char* end, std::uint64_t& value) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t zeros = 0x3030303030303030;
    constexpr std::uint64_t highBits = 0x8080808080808080;
    constexpr std::uint64_t scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    while (end - p >= 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, p, 8);
      // The high bit of each byte that is no digit; exact up to the first one.
      const std::uint64_t nonDigits = ((chunk + 0x4646464646464646) | (chunk - zeros)) & highBits;
      const int count = nonDigits == 0 ? 8 : std::countr_zero(nonDigits) / 8;
      if (count == 0) return p;
      // The first character is the lowest byte: move the digits to the top so
      // that the empty places count as leading zeros.
      std::uint64_t digits = (chunk - zeros) << (8 * (8 - count) & 63);
      digits = digits * 10 + (digits >> 8);
      constexpr std::uint64_t pairs = 0x000000FF000000FF;
      digits = (((digits & pairs) * (100 + (1000000ULL << 32))) +
                (((digits >> 16) & pairs) * (1 + (10000ULL << 32)))) >> 32;
      value = value * scales[count] + static_cast<std::uint32_t>(digits);
      p += count;
      if (count < 8) return p;
    }
  }
  for (; p != end && isDecimalDigit(*p); ++p) value = value * 10 + static_cast<unsigned>(*p - '0');
  return p;
}

}  // namespace probe
