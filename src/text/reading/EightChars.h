#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace probe {

// Eight characters of a record tested or converted at once in a 64-bit word
// (SWAR). The first character is the lowest byte, so this needs a
// little-endian machine; callers check `eightCharsAvailable` and otherwise
// go character by character.
inline constexpr bool eightCharsAvailable = std::endian::native == std::endian::little;

namespace eightChars {

inline constexpr std::uint64_t ones = 0x0101010101010101;
inline constexpr std::uint64_t highBits = 0x8080808080808080;
inline constexpr std::uint64_t zeros = ones * '0';

inline std::uint64_t load(const char* p) {
  std::uint64_t chunk;
  std::memcpy(&chunk, p, sizeof chunk);
  return chunk;
}

// The high bit of every byte that equals c; exact in every byte (no carries
// cross from one byte to the next).
inline std::uint64_t bytesEqualTo(std::uint64_t chunk, char c) {
  const std::uint64_t x = chunk ^ (ones * static_cast<unsigned char>(c));
  return ~(((x & ~highBits) + ~highBits) | x) & highBits;
}

// The high bit of every byte that is a decimal digit; exact in every byte.
inline std::uint64_t digitBytes(std::uint64_t chunk) {
  const std::uint64_t low = chunk & ~highBits;  // sums below cannot carry out of a byte
  const std::uint64_t atLeastZero = low + ones * (0x80 - '0');
  const std::uint64_t aboveNine = low + ones * (0x80 - '9' - 1);
  return atLeastZero & ~aboveNine & ~chunk & highBits;
}

// The high bits of the eight bytes gathered into one byte: bit i for byte i.
inline unsigned gatherHighBits(std::uint64_t bytes) {
  return static_cast<unsigned>((bytes & highBits) * 0x0002040810204081 >> 56);
}

// The place (0..8) of the first character that is no decimal digit. The test
// is exact up to that character, which is all that is used.
inline unsigned countDigits(std::uint64_t chunk) {
  const std::uint64_t nonDigits = ((chunk + ones * 0x46) | (chunk - zeros)) & highBits;
  return static_cast<unsigned>(std::countr_zero(nonDigits)) / 8;  // 64 / 8 when all are digits
}

// The value of eight decimal digits.
inline std::uint32_t eightDigitsValue(std::uint64_t digits) {
  // Digit values from the low nibbles, then pairs, fours and eights of them.
  digits = ((digits & 0x0F0F0F0F0F0F0F0F) * (1 + (10 << 8))) >> 8;
  digits = ((digits & 0x00FF00FF00FF00FF) * (1 + (100 << 16))) >> 16;
  digits = ((digits & 0x0000FFFF0000FFFF) * (1 + (10000ULL << 32))) >> 32;
  return static_cast<std::uint32_t>(digits);
}

// The first `count` characters (0..8) moved to the top of the word, zero
// bytes below them: as digits, leading zeros. Two half shifts, so that a
// count of 0 shifts everything out.
inline std::uint64_t toTop(std::uint64_t chunk, unsigned count) {
  const unsigned halfShift = 4 * (8 - count);
  return chunk << halfShift << halfShift;
}

// The value of the first `count` characters (0..8), all decimal digits.
inline std::uint32_t digitsValue(std::uint64_t chunk, unsigned count) {
  return eightDigitsValue(toTop(chunk, count));
}

// The place (0..8) of the first character that is no blank.
inline unsigned countSpaces(std::uint64_t chunk) {
  return static_cast<unsigned>(std::countr_zero(~bytesEqualTo(chunk, ' ') & highBits)) / 8;
}

}  // namespace eightChars
}  // namespace probe
