/*
 * Writes a float in the fewest digits that read back to it, with a point in every finite result.
 * The library finds the digits and the decimal exponent; the code then places the point: plain
 * notation for exponents -6 to 6, otherwise one digit, the point, the rest and an E exponent.
 */
#include "text/writing/ShortestReal.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace probe {
namespace {

char* put(char* out, const char* text, std::size_t length) {
  std::memcpy(out, text, length);
  return out + length;
}

}  // namespace

char* formatShortest(char* out, float value) {
  if (std::isnan(value)) return put(out, "NaN", 3);
  if (std::isinf(value)) return put(out, value < 0 ? "-Inf" : "+Inf", 4);
  // The sign bit is tested because -0 is not less than 0 and still needs its sign.
  if (std::signbit(value)) {
    *out++ = '-';
    value = -value;
  }
  if (value == 0) return put(out, "0.", 2);

  // The library's scientific form carries the shortest round-trip digits,
  // the nearest to the value among equally short ones: "d.ddde+XX".
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  char digits[12];
  int count = 0;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  ++p;  // 'e'
  const bool negativeExponent = *p == '-';
  // The sign is stepped over by hand because std::from_chars takes no leading "+".
  ++p;
  int exponent = 0;
  std::from_chars(p, result.ptr, exponent);
  if (negativeExponent) exponent = -exponent;

  if (exponent >= -6 && exponent < 0) {
    out = put(out, "0.", 2);
    // 0.012 has digits 12 and exponent -2: one zero after the point, then the digits.
    std::memset(out, '0', static_cast<std::size_t>(-exponent - 1));
    out += -exponent - 1;
    return put(out, digits, static_cast<std::size_t>(count));
  }
  if (exponent >= 0 && exponent <= 6) {
    // 100 has the digit 1 and exponent 2, so two zeros fill up its three integer digits.
    const int integerDigits = exponent + 1;
    if (count > integerDigits) {
      out = put(out, digits, static_cast<std::size_t>(integerDigits));
      *out++ = '.';
      return put(out, digits + integerDigits, static_cast<std::size_t>(count - integerDigits));
    }
    out = put(out, digits, static_cast<std::size_t>(count));
    std::memset(out, '0', static_cast<std::size_t>(integerDigits - count));
    out += integerDigits - count;
    *out++ = '.';
    return out;
  }
  *out++ = digits[0];
  *out++ = '.';
  out = put(out, digits + 1, static_cast<std::size_t>(count - 1));
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  return std::to_chars(out, out + 4, exponent < 0 ? -exponent : exponent).ptr;
}

}  // namespace probe
