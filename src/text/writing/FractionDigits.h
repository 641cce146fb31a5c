#pragma once

#include <cstdint>
#include <cstring>

namespace probe {

inline constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the `Digits` decimal digits of `x` (below 10^Digits), leading zeros
// included, forward from `at`. One multiplication makes x a 32-bit binary
// fraction of 10^(Digits-1) (rounded up); its digits then come out at the
// top, two at a time, with no division and no dependence of one digit on the
// next but the running fraction. Up to five digits the rounding up stays
// below one unit of the last digit, so every digit is exact.
template <int Digits>
[[gnu::always_inline]] inline void writeFractionDigits(char* at, std::uint32_t x) {
  static_assert(Digits >= 1 && Digits <= 5, "exact for up to five digits");
  constexpr std::uint64_t one = std::uint64_t{1} << 32;
  constexpr std::uint64_t low = one - 1;
  constexpr int lead = Digits % 2 == 1 ? 1 : 2;  // a single first digit or a pair
  std::uint64_t divisor = 1;
  for (int k = lead; k < Digits; ++k) divisor *= 10;
  const std::uint64_t scale = (one + divisor - 1) / divisor;
  std::uint64_t y = std::uint64_t{x} * scale;
  if constexpr (lead == 1) {
    *at++ = static_cast<char>('0' + (y >> 32));
  } else {
    std::memcpy(at, digitPairs + 2 * (y >> 32), 2);
    at += 2;
  }
  for (int k = lead; k < Digits; k += 2) {
    y = (y & low) * 100;
    std::memcpy(at, digitPairs + 2 * (y >> 32), 2);
    at += 2;
  }
}

}  // namespace probe
