#pragma once

#include <cstdint>

namespace probe {

// Decimal digits as characters, eight in a 64-bit word with the first digit in
// its lowest byte: stored on a little-endian machine they read in order. All
// digits come at once, each split of the number dividing every lane of the
// word by one multiplication, instead of one digit after the other.

// The eight digits of x < 10^8, leading zeros included.
inline std::uint64_t eightDigitChars(std::uint32_t x) {
  // Two halves of four digits in 32-bit lanes, the first half in the low lane.
  const std::uint64_t fours = (x / 10000) | (std::uint64_t{x % 10000} << 32);
  // Each lane / 100 (exact below 10^4), then pairs in 16-bit lanes.
  const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007F;
  const std::uint64_t pairs = hundreds | ((fours - hundreds * 100) << 16);
  // Each lane / 10 (exact below 100), then digits in bytes.
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
  const std::uint64_t digits = tens | ((pairs - tens * 10) << 8);
  return digits | 0x3030303030303030;
}

// The sixteen digits of q < 10^16, leading zeros included: the first eight in
// `high`, the last eight in `low`.
inline void sixteenDigitChars(std::uint64_t q, std::uint64_t& high, std::uint64_t& low) {
  constexpr std::uint64_t hundredMillion = 100000000;
  high = eightDigitChars(static_cast<std::uint32_t>(q / hundredMillion));
  low = eightDigitChars(static_cast<std::uint32_t>(q % hundredMillion));
}

}  // namespace probe
