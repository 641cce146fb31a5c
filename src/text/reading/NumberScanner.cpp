#include "text/reading/NumberScanner.h"

#include <limits>

#include "text/reading/DecimalReal.h"
#include "text/reading/DigitRun.h"
#include "text/reading/ListChars.h"

namespace probe {
namespace {

constexpr std::size_t maxExactDigits = 19;  // 10^19 - 1 fits in 64 bits
// Beyond this an exponent only says "far too large or small"; stopping here
// keeps the arithmetic safe for digit strings of any length.
constexpr std::int64_t exponentCap = 1000000000;

bool endsValue(const char* p, const char* end) { return p == end || isValueEnd(*p); }

// Whether the text at p starts with the lower-case `word`, in any case.
bool startsWithWord(const char* p, const char* end, const char* word) {
  for (; *word != '\0'; ++word, ++p) {
    if (p == end || lowerLetter(*p) != *word) return false;
  }
  return true;
}

BadValueReason scanInfinity(const char*& pos, const char* p, const char* end, bool negative,
                            double& value) {
  // Without a full "inf" the reason is badInfinity; once it has matched, wrong text after it gives
  // badReal.
  if (!startsWithWord(p, end, "inf")) return BadValueReason::badInfinity;
  p += 3;
  if (!endsValue(p, end)) {
    if (!startsWithWord(p, end, "inity")) return BadValueReason::badReal;
    p += 5;
    if (!endsValue(p, end)) return BadValueReason::badReal;
  }
  constexpr double infinity = std::numeric_limits<double>::infinity();
  value = negative ? -infinity : infinity;
  pos = p;
  return BadValueReason::none;
}

BadValueReason scanNotANumber(const char*& pos, const char* p, const char* end, bool negative,
                              double& value) {
  if (!startsWithWord(p, end, "nan")) return BadValueReason::badNotANumber;
  p += 3;
  // The hex digits in parentheses may be missing, as in "nan()", and do not change the result.
  if (p != end && *p == '(') {
    ++p;
    while (p != end && isHexDigit(*p)) ++p;
    if (p == end || *p != ')') return BadValueReason::badReal;
    ++p;
  }
  if (!endsValue(p, end)) return BadValueReason::badReal;
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  value = negative ? -nan : nan;
  pos = p;
  return BadValueReason::none;
}

}  // namespace

BadValueReason scanInteger(const char*& pos, const char* end, std::int32_t& value) {
  const char* p = pos;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const char* digits = p;
  std::uint64_t magnitude = 0;
  p = addDigitRun(p, end, magnitude);
  if (p == digits || !endsValue(p, end)) return BadValueReason::badInteger;
  constexpr std::uint64_t limit = std::numeric_limits<std::int32_t>::max();
  constexpr std::ptrdiff_t limitDigits = 10;
  // Ten digits cannot wrap 64 bits, so only longer runs are read again. "00000000042" has 11
  // digits; without its leading zeros two are left and the value is 42. A run of zeros alone
  // becomes empty and gives 0.
  if (p - digits > limitDigits) {
    // A long run may still be a small number behind leading zeros.
    while (digits != p && *digits == '0') ++digits;
    if (p - digits > limitDigits) return BadValueReason::integerOverflow;
    magnitude = 0;
    addDigitRun(digits, p, magnitude);
  }
  // -2147483648 is refused too: the limit is the same for both signs.
  if (magnitude > limit) return BadValueReason::integerOverflow;
  // The magnitude is at most 2147483647 here, so neither the cast nor the negation can overflow.
  const auto small = static_cast<std::int32_t>(magnitude);
  value = negative ? -small : small;
  pos = p;
  return BadValueReason::none;
}

BadValueReason scanReal(const char*& pos, const char* end, double& value) {
  const char* p = pos;
  DecimalReal real;
  if (p != end && (*p == '+' || *p == '-')) real.negative = *p++ == '-';
  if (p != end) {
    const char first = lowerLetter(*p);
    if (first == 'i') return scanInfinity(pos, p, end, real.negative, value);
    if (first == 'n') return scanNotANumber(pos, p, end, real.negative, value);
  }

  const char* mantissa = p;
  std::uint64_t significand = 0;
  p = addDigitRun(p, end, significand);
  std::size_t digits = static_cast<std::size_t>(p - mantissa);
  std::size_t fractionDigits = 0;
  if (p != end && *p == '.') {
    const char* fraction = ++p;
    // The fraction goes on in the same significand: "12.50" gives 1250 with two fraction digits,
    // hence a scale of -2.
    p = addDigitRun(p, end, significand);
    fractionDigits = static_cast<std::size_t>(p - fraction);
    digits += fractionDigits;
  }
  // Digits on one side of the point are enough: ".5" and "5." pass, a lone "." or sign does not.
  if (digits == 0) return BadValueReason::badReal;
  real.mantissa = {mantissa, static_cast<std::size_t>(p - mantissa)};
  // Leading zeros count as digits too, so a small number written with 20 digits takes the exact
  // conversion.
  real.exact = digits <= maxExactDigits;
  real.significand = significand;
  real.scale = -static_cast<std::int64_t>(fractionDigits);

  // Exponent: a letter e, E, d or D with an optional sign, or a sign alone.
  if (p != end && !isValueEnd(*p)) {
    const char marker = lowerLetter(*p);
    if (marker == 'e' || marker == 'd') {
      ++p;
      if (p != end && (*p == '+' || *p == '-')) real.exponentNegative = *p++ == '-';
    } else if (*p == '+' || *p == '-') {
      // Not `marker`: the case folding would turn VT and CR into signs.
      real.exponentNegative = *p++ == '-';
    } else {
      return BadValueReason::badReal;
    }
    const char* exponentStart = p;
    std::int64_t exponent = 0;
    for (; p != end && isDecimalDigit(*p); ++p) {
      // The value stops growing at the cap or just past it, staying below 10^10, while p still
      // moves over the remaining digits. The exact conversion reads exponentDigits as written, so
      // the cap does not affect its result.
      if (exponent < exponentCap) exponent = exponent * 10 + (*p - '0');
    }
    if (p == exponentStart || !endsValue(p, end)) return BadValueReason::badReal;
    real.exponentDigits = {exponentStart, static_cast<std::size_t>(p - exponentStart)};
    // The written exponent adds to the shift from the fraction: "1.5e3" has significand 15 and
    // scale -1 + 3 = 2, so 15 * 100 = 1500.
    real.scale += real.exponentNegative ? -exponent : exponent;
  }

  value = toDouble(real);
  pos = p;
  return BadValueReason::none;
}

// Returns false, with all arguments untouched, when no digits followed by an asterisk stand here.
// Otherwise pos moves past the asterisk even if the count is refused, so the caller must look at
// `why` before it uses the count.
bool scanRepeat(const char*& pos, const char* end, std::int64_t& count, BadValueReason& why) {
  const char* p = pos;
  std::int64_t digits = 0;
  for (; p != end && isDecimalDigit(*p); ++p) {
    // Growth stops once the count is above the maximum, which is enough to report the overflow
    // below.
    if (digits <= maxRepeatCount) digits = digits * 10 + (*p - '0');
  }
  if (p == pos || p == end || *p != '*') return false;
  pos = p + 1;
  count = digits;
  why = digits == 0               ? BadValueReason::zeroRepeat
        : digits > maxRepeatCount ? BadValueReason::repeatOverflow
                                  : BadValueReason::none;
  return true;
}

}  // namespace probe
