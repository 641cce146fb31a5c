#include "text/DecimalReal.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace probe {
namespace {

// Powers of ten that a double holds exactly.
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t maxExactPower = 22;
constexpr std::uint64_t maxExactSignificand = std::uint64_t{1} << 53;

// Digits that fit on the stack; longer texts are rare and may allocate.
constexpr std::size_t stackTextSize = 128;

// strtod reads the point of the current locale; the record's point is always ".".
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Writes the value as from_chars reads it: "-" or nothing, the mantissa, then
// "e", the exponent's sign and digits. `out` has room for textLength(real) + 1.
std::size_t writeNormalised(const DecimalReal& real, char* out) {
  char* p = out;
  if (real.negative) *p++ = '-';
  std::memcpy(p, real.mantissa.data(), real.mantissa.size());
  p += real.mantissa.size();
  if (!real.exponentDigits.empty()) {
    *p++ = 'e';
    if (real.exponentNegative) *p++ = '-';
    std::memcpy(p, real.exponentDigits.data(), real.exponentDigits.size());
    p += real.exponentDigits.size();
  }
  *p = '\0';
  return static_cast<std::size_t>(p - out);
}

std::size_t textLength(const DecimalReal& real) {
  return 3 + real.mantissa.size() + real.exponentDigits.size();
}

double convertText(const char* text, std::size_t length) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text, text + length, value);
  if (error == std::errc{} && end == text + length) return value;
  // from_chars leaves the value alone when the result overflows to an
  // infinity or underflows to zero; strtod rounds those as well.
  return strtod_l(text, nullptr, cLocale());
}

// Correctly rounded for any number of digits and any exponent.
double convertExactly(const DecimalReal& real) {
  const std::size_t needed = textLength(real) + 1;
  if (needed <= stackTextSize) {
    char text[stackTextSize];
    return convertText(text, writeNormalised(real, text));
  }
  std::string text(needed, '\0');
  return convertText(text.data(), writeNormalised(real, text.data()));
}

}  // namespace

double toDouble(const DecimalReal& real) {
  if (real.significand == 0) return real.negative ? -0.0 : 0.0;
  // Exact significand and exact power of ten: one correctly rounded operation.
  if (!real.truncated && real.significand <= maxExactSignificand && real.scale >= -maxExactPower &&
      real.scale <= maxExactPower) {
    double value = static_cast<double>(real.significand);
    value = real.scale < 0 ? value / exactPowersOfTen[-real.scale] : value * exactPowersOfTen[real.scale];
    return real.negative ? -value : value;
  }
  return convertExactly(real);
}

}  // namespace probe
