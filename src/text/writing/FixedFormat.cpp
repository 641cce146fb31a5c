#include "text/writing/FixedFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "text/reading/PowersOfTen.h"
#include "text/writing/FractionDigits.h"
#include "text/writing/ShortCopy.h"

namespace probe {
namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr int maxFastDecimals = 19;

// Writes the decimal digits of `value` so that they end at `end`; at least one
// digit. Returns where they start.
[[gnu::always_inline]] inline char* digitsBackward(char* end, std::uint64_t value) {
  while (value >= 100) {
    const std::uint64_t pair = value % 100;
    value /= 100;
    end -= 2;
    std::memcpy(end, digitPairs + 2 * pair, 2);
  }
  if (value >= 10) {
    end -= 2;
    std::memcpy(end, digitPairs + 2 * value, 2);
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

char* asterisks(char* out, int width) {
  std::memset(out, '*', static_cast<std::size_t>(width));
  return out + width;
}

char* rightJustify(char* out, int width, std::string_view text) {
  out = fillBlanks(out, static_cast<std::size_t>(width) - text.size());
  return copyChars(out, text.data(), text.size());
}

// Lays out sign, integer digits, point, fraction digits and `zeros` further
// zero digits in `width` columns, applying the rules for a text that is one or
// two columns too long: a lone integer "0" may go, and "-0" goes from an
// all-zero text.
char* placeFixed(char* out, int width, bool negative, std::string_view integer,
                 std::string_view fraction, std::size_t zeros) {
  const std::size_t length = (negative ? 1 : 0) + integer.size() + 1 + fraction.size() + zeros;
  const std::size_t w = static_cast<std::size_t>(width);
  const bool zeroInteger = integer == "0";
  bool keepSign = negative;
  if (length > w) {
    const bool allZero = zeroInteger && fraction.find_first_not_of('0') == std::string_view::npos;
    if (length == w + 1 && zeroInteger) {
      integer = {};
    } else if (length == w + 2 && negative && allZero) {
      integer = {};
      keepSign = false;
    } else {
      return asterisks(out, width);
    }
  }
  const std::size_t used = (keepSign ? 1 : 0) + integer.size() + 1 + fraction.size() + zeros;
  char* p = fillBlanks(out, w - used);
  if (keepSign) *p++ = '-';
  p = copyChars(p, integer.data(), integer.size());
  *p++ = '.';
  p = copyChars(p, fraction.data(), fraction.size());
  std::memset(p, '0', zeros);
  return out + width;
}

char* formatNotFinite(char* out, double value, int width) {
  std::string_view text = "NaN";
  if (std::isinf(value)) text = std::signbit(value) ? "-Inf" : (width == 3 ? "Inf" : "+Inf");
  if (text.size() > static_cast<std::size_t>(width)) return asterisks(out, width);
  return rightJustify(out, width, text);
}

// Any finite magnitude with any number of decimals: the exact expansion from
// the library, which rounds exactly and makes exact ties even. A double has
// at most 309 integer digits and 1074 fraction digits; further decimals are
// zeros.
char* formatGeneral(char* out, double magnitude, bool negative, int width, int decimals) {
  // More integer digits than columns can never fit.
  if (width < 308 && magnitude >= std::pow(10.0, width)) return asterisks(out, width);
  constexpr int maxFraction = 1074;
  char buffer[309 + 1 + maxFraction + 8];
  const int precision = std::min(decimals, maxFraction);
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, precision);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t point = text.find('.');
  const std::string_view integer = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  return placeFixed(out, width, negative, integer, fraction,
                    static_cast<std::size_t>(decimals - precision));
}

// The text of integer.fraction when it is longer than the field: perhaps it
// fits without its lone "0", else asterisks.
[[gnu::cold]] char* placeTooLong(char* out, std::uint64_t integer, std::uint64_t fraction,
                                 int decimals, bool negative, int width) {
  char fractionDigits[24];
  char* const fractionEnd = fractionDigits + sizeof fractionDigits;
  char* p = fractionEnd;
  for (int left = decimals; left > 0; --left) {
    *--p = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  char integerDigits[24];
  char* const integerEnd = integerDigits + sizeof integerDigits;
  char* const integerStart = digitsBackward(integerEnd, integer);
  return placeFixed(
      out, width, negative,
      std::string_view(integerStart, static_cast<std::size_t>(integerEnd - integerStart)),
      std::string_view(p, static_cast<std::size_t>(fractionEnd - p)), 0);
}

// The text of q / 10^decimals, q rounded already, in `width` columns. With
// `Decimals` a constant, the integer and fraction digits come from two
// independent chains of constant divisions.
template <int Decimals>
[[gnu::always_inline]] inline char* placeScaled(char* out, std::uint64_t q, int decimals,
                                                bool negative, int width) {
  const int d = Decimals >= 0 ? Decimals : decimals;
  const std::uint64_t scale = powersOfTen[d];
  const std::uint64_t integer = q / scale;
  std::uint64_t fraction = q - integer * scale;
  const int integerRoom = width - d - 1 - (negative ? 1 : 0);
  if (integerRoom < 1 || (integerRoom <= 19 && integer >= powersOfTen[integerRoom])) {
    return placeTooLong(out, integer, fraction, d, negative, width);
  }
  // It fits: blanks over the whole field first (as wide every time, where
  // the digits' start varies), then the text written backwards over them.
  fillBlanks(out, static_cast<std::size_t>(width));
  char* p = out + width - d;
  if constexpr (Decimals >= 1 && Decimals <= 5) {
    writeFractionDigits<Decimals>(p, static_cast<std::uint32_t>(fraction));
  } else {
    char* q = out + width;
    int left = d;
    for (; left >= 2; left -= 2) {
      const std::uint64_t pair = fraction % 100;
      fraction /= 100;
      q -= 2;
      std::memcpy(q, digitPairs + 2 * pair, 2);
    }
    if (left == 1) *--q = static_cast<char>('0' + fraction);
  }
  *--p = '.';
  p = digitsBackward(p, integer);
  // The sign without a branch on it: offsets change sign from sample to sample.
  if (p > out) p[-1] = negative ? '-' : ' ';
  return out + width;
}

// q / 10^decimals in `width` columns, with constant divisors for the
// program's decimals.
[[gnu::always_inline]] inline char* placeRounded(char* out, std::uint64_t q, int decimals,
                                                 bool negative, int width) {
  switch (decimals) {
    case 1:
      return placeScaled<1>(out, q, decimals, negative, width);
    case 2:
      return placeScaled<2>(out, q, decimals, negative, width);
    case 3:
      return placeScaled<3>(out, q, decimals, negative, width);
    case 4:
      return placeScaled<4>(out, q, decimals, negative, width);
    case 5:
      return placeScaled<5>(out, q, decimals, negative, width);
    default:
      return placeScaled<-1>(out, q, decimals, negative, width);
  }
}

// The whole of fW.D, inlined where width and decimals are constants so that
// every test on them folds away.
[[gnu::always_inline]] inline char* formatFixedInline(char* out, double value, int width,
                                                      int decimals) {
  if (width <= 0) return out;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0x7ff) return formatNotFinite(out, value, width);
  if (decimals < 0) decimals = 0;

  // Fast path: the magnitude, below 2^53, is m * 2^-shift with an integer m.
  // Scaled by 10^decimals it is (m * 10^decimals) / 2^shift, which 128-bit
  // integers hold exactly, so quotient and rest round it exactly.
  if (decimals <= maxFastDecimals && biased <= 1075) {
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int shift = 1074;  // subnormal
    if (biased != 0) {
      mantissa |= std::uint64_t{1} << 52;
      shift = 1075 - biased;
    }
    const Uint128 product = static_cast<Uint128>(mantissa) * powersOfTen[decimals];
    const std::uint64_t low = static_cast<std::uint64_t>(product);
    const std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
    Uint128 scaled = 0;  // product / 2^shift when shift >= 128: far below one half
    if (shift >= 1 && shift < 64) {
      // Magnitudes from about 0.0005 up: the quotient and the rest come from
      // 64-bit halves. Adding half a unit less one, plus one more when the
      // quotient is odd, carries into the quotient exactly when the rest is
      // beyond half a unit or is half a unit with an odd quotient: rounding
      // half to even, without a branch on the data.
      if ((high >> (shift - 1)) == 0) {  // the quotient stays below 2^63
        const std::uint64_t q = (low >> shift) | (high << (64 - shift));
        const std::uint64_t rest = low & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        return placeRounded(out, q + ((rest + (half - 1) + (q & 1)) >> shift), decimals, negative,
                            width);
      }
      scaled = Uint128{1} << 64;  // too large for the fast path
    } else if (shift == 0) {
      scaled = product;
    } else if (shift < 128) {
      // The same rounding in 128 bits, for small magnitudes.
      const Uint128 odd = (product >> shift) & 1;
      const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
      scaled = (product + (half - 1) + odd) >> shift;
    }
    if ((scaled >> 64) == 0) {
      return placeRounded(out, static_cast<std::uint64_t>(scaled), decimals, negative, width);
    }
  }
  return formatGeneral(out, std::fabs(value), negative, width, decimals);
}

template <int Width, int Decimals>
char* formatFixedAs(char* out, double value) {
  return formatFixedInline(out, value, Width, Decimals);
}

}  // namespace

char* formatFixed(char* out, double value, int width, int decimals) {
  return formatFixedInline(out, value, width, decimals);
}

FixedFormatter fixedFormatterFor(int width, int decimals) {
  // The fields in use; any other takes formatFixed.
  constexpr struct {
    int width, decimals;
    FixedFormatter formatter;
  } compiled[] = {
      {10, 3, formatFixedAs<10, 3>}, {12, 5, formatFixedAs<12, 5>}, {11, 3, formatFixedAs<11, 3>},
      {9, 2, formatFixedAs<9, 2>},   {9, 3, formatFixedAs<9, 3>},   {8, 4, formatFixedAs<8, 4>},
      {6, 2, formatFixedAs<6, 2>},   {6, 3, formatFixedAs<6, 3>},   {4, 1, formatFixedAs<4, 1>}};
  for (const auto& c : compiled) {
    if (c.width == width && c.decimals == decimals) return c.formatter;
  }
  return nullptr;
}

char* formatInteger(char* out, std::int32_t value, int width) {
  if (width <= 0) return out;
  const bool negative = value < 0;
  const std::uint32_t magnitude =
      negative ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  char buffer[16];
  char* const end = buffer + sizeof buffer;
  char* p = digitsBackward(end, magnitude);
  if (negative) *--p = '-';
  const std::size_t length = static_cast<std::size_t>(end - p);
  if (length > static_cast<std::size_t>(width)) return asterisks(out, width);
  return rightJustify(out, width, std::string_view(p, length));
}

}  // namespace probe
