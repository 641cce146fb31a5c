#include "text/reading/DecimalReal.h"

#include <locale.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace probe {
namespace {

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

}  // namespace

double convertExactly(const DecimalReal& real) {
  const std::size_t needed = textLength(real) + 1;
  if (needed <= stackTextSize) {
    char text[stackTextSize];
    return convertText(text, writeNormalised(real, text));
  }
  std::string text(needed, '\0');
  return convertText(text.data(), writeNormalised(real, text.data()));
}

}  // namespace probe
