/*
 * Computes the expected text with integer and string operations on the value's bits, so no
 * floating-point rounding enters. fixed has expand turn the magnitude into two digit strings,
 * rounds them half to even, and then fits sign, digits and point to the width. expand scales a Big
 * through multiply and prints it through decimal. Values must be finite, and width and decimals
 * not negative.
 */
#pragma once

// Reference for fW.D, independent of the formatter: the exact decimal
// expansion of the double from big-integer arithmetic, rounded by hand.
// Shared by the exactness tests and the layout fuzz target.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace probe::reference {

// A non-negative big integer in base 10^9, least significant limb first.
using Big = std::vector<std::uint32_t>;
// A limb times any 32-bit factor plus the carry stays below 2^64.
inline constexpr std::uint64_t limbBase = 1000000000;

inline void multiply(Big& n, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : n) {
    const std::uint64_t t = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(t % limbBase);
    carry = t / limbBase;
  }
  // The carry stays below the factor, but 5^13 is above 10^9, so it can need two new limbs.
  while (carry != 0) {
    n.push_back(static_cast<std::uint32_t>(carry % limbBase));
    carry /= limbBase;
  }
}

// Needs at least one limb. Limbs below the top one are padded to nine digits: {5, 12} is
// "12000000005".
inline std::string decimal(const Big& n) {
  std::string s = std::to_string(n.back());
  for (std::size_t i = n.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(n[i]);
    s += std::string(9 - limb.size(), '0') + limb;
  }
  return s;
}

// The exact decimal expansion of a finite magnitude: integer digits (at least
// "0") and all fraction digits.
inline void expand(double magnitude, std::string& integer, std::string& fraction) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  // The sign bit would land in this number too, so the magnitude must not be negative.
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  // Subnormals have no implied leading bit and keep the exponent -1074. For 1.5, biased is 1023,
  // so the value is 3 * 2^51 times 2^-52.
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  Big n{static_cast<std::uint32_t>(mantissa % limbBase),
        static_cast<std::uint32_t>(mantissa / limbBase % limbBase),
        static_cast<std::uint32_t>(mantissa / limbBase / limbBase)};
  while (n.size() > 1 && n.back() == 0) n.pop_back();
  if (exponent >= 0) {
    for (int e = exponent; e > 0; e -= std::min(e, 29)) multiply(n, 1U << std::min(e, 29));
    integer = decimal(n);
    fraction.clear();
    return;
  }
  // m / 2^s = m * 5^s / 10^s
  const int s = -exponent;
  // 5^13 = 1220703125 is the largest power of five that fits 32 bits.
  for (int k = s; k > 0; k -= std::min(k, 13)) {
    std::uint32_t p = 1;
    for (int i = 0; i < std::min(k, 13); ++i) p *= 5;
    multiply(n, p);
  }
  std::string digits = decimal(n);
  // Leaves at least one integer digit. 0.25 has s = 54 and 54 digits, "25" and 52 zeros, so one
  // "0" goes in front.
  if (digits.size() <= static_cast<std::size_t>(s)) {
    digits.insert(0, static_cast<std::size_t>(s) + 1 - digits.size(), '0');
  }
  integer = digits.substr(0, digits.size() - static_cast<std::size_t>(s));
  fraction = digits.substr(digits.size() - static_cast<std::size_t>(s));
}

inline std::string fixed(double value, int width, int decimals) {
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t d = static_cast<std::size_t>(decimals);
  const bool negative = std::signbit(value);
  std::string integer, fraction;
  expand(std::fabs(value), integer, fraction);
  // One digit beyond the kept ones must exist, as rest[0] decides the rounding; whole numbers may
  // arrive with an empty fraction.
  if (fraction.size() < d + 1) fraction.resize(d + 1, '0');
  // Integer and fraction digits are joined so that a carry can run across the point.
  std::string kept = integer + fraction.substr(0, d);
  const std::string rest = fraction.substr(d);
  const bool beyondHalf =
      rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
  const bool tie = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
  if (beyondHalf || (tie && (kept.back() - '0') % 2 == 1)) {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      // All digits were nines: 9.96 with one decimal goes from "99" to "00" to "100", which is
      // "10.0".
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  std::string intPart = kept.substr(0, kept.size() - d);
  // If all digits are zero the search gives npos, and the minimum then leaves one "0".
  intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size() - 1));
  const std::string fracPart = kept.substr(kept.size() - d);
  std::string text = (negative ? "-" : "") + intPart + "." + fracPart;
  // Judged on the rounded digits, so -0.001 with two decimals counts as all zeros and becomes
  // ".00" in three columns.
  const bool allZero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
  if (text.size() == w + 1 && intPart == "0") {
    text = (negative ? "-." : ".") + fracPart;
  } else if (text.size() == w + 2 && negative && allZero) {
    text = "." + fracPart;
  }
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

}  // namespace probe::reference
