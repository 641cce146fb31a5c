/*
 * Turns doubles and 32-bit integers into text right-justified in a field of `width` columns, or
 * fills the field with asterisks when the number cannot fit. A finite double is first tried with
 * exact 128-bit integer arithmetic in formatFixed; what lies beyond that range goes to
 * formatGeneral, which uses std::to_chars. Both paths round the exact binary value, ties to even.
 * placeFixed lays out the general path's digits and those fast-path texts that are too long. The
 * caller must supply `width` characters at `out`; no terminating null is written, and the result
 * points just past the field.
 */
#include "text/FixedFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace probe {
namespace {

__extension__ using Uint128 = unsigned __int128;

// The two characters for n, from 0 to 99, start at offset 2 * n: 47 is found at offset 94.
constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t powersOfTen[] = {1ULL,
                                         10ULL,
                                         100ULL,
                                         1000ULL,
                                         10000ULL,
                                         100000ULL,
                                         1000000ULL,
                                         10000000ULL,
                                         100000000ULL,
                                         1000000000ULL,
                                         10000000000ULL,
                                         100000000000ULL,
                                         1000000000000ULL,
                                         10000000000000ULL,
                                         100000000000000ULL,
                                         1000000000000000ULL,
                                         10000000000000000ULL,
                                         100000000000000000ULL,
                                         1000000000000000000ULL,
                                         10000000000000000000ULL};
// The last index of powersOfTen: 10^19 is the largest power of ten that fits in 64 bits.
constexpr int maxFastDecimals = 19;

// Writes the decimal digits of `value` so that they end at `end`; at least one
// digit. Returns where they start.
char* digitsBackward(char* end, std::uint64_t value) {
  // Two digits per division: 12345 stores "45", then "23", and leaves 1 for the single digit
  // below.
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

// `text` must not be longer than `width`: the unsigned `pad` would wrap to a huge count. Callers
// check the length first.
char* rightJustify(char* out, int width, std::string_view text) {
  const std::size_t pad = static_cast<std::size_t>(width) - text.size();
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, text.data(), text.size());
  return out + width;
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
    // `zeros` needs no test here, since those digits are zeros anyway.
    const bool allZero =
        zeroInteger && fraction.find_first_not_of('0') == std::string_view::npos;
    // 0.50 in three columns becomes ".50", and -0.00 in four becomes "-.00", keeping its sign; in
    // three columns -0.00 takes the next branch and becomes ".00".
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
  std::memset(out, ' ', w - used);
  char* p = out + (w - used);
  if (keepSign) *p++ = '-';
  std::memcpy(p, integer.data(), integer.size());
  p += integer.size();
  *p++ = '.';
  std::memcpy(p, fraction.data(), fraction.size());
  p += fraction.size();
  std::memset(p, '0', zeros);
  return out + width;
}

char* formatNotFinite(char* out, double value, int width) {
  std::string_view text = "NaN";
  // The plus sign is given up only when the field has exactly three columns; "-Inf" keeps its sign
  // and turns into asterisks there.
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
  // Capping the precision keeps the text within `buffer` for every finite double; the decimals cut
  // off here are handed to placeFixed as `zeros`.
  const int precision = std::min(decimals, maxFraction);
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::fixed, precision);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // With a precision of 0 the library writes no point: the whole text is then the integer part and
  // the fraction is empty, and placeFixed still adds the point.
  const std::size_t point = text.find('.');
  const std::string_view integer = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  return placeFixed(out, width, negative, integer, fraction,
                    static_cast<std::size_t>(decimals - precision));
}

}  // namespace

char* formatFixed(char* out, double value, int width, int decimals) {
  if (width <= 0) return out;
  if (!std::isfinite(value)) return formatNotFinite(out, value, width);
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (decimals < 0) decimals = 0;

  // Fast path: magnitude = m * 2^-shift with an integer m below 2^53. Scaled by
  // 10^decimals it is (m * 10^decimals) / 2^shift, which 128-bit integers hold
  // exactly, so the quotient and remainder round it exactly.
  if (decimals <= maxFastDecimals && magnitude < 0x1p53) {
    // fabs cleared the sign bit, so the bits above the lowest 52 are the biased exponent alone.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int shift = 1074;  // subnormal
    if (biased != 0) {
      mantissa |= std::uint64_t{1} << 52;
      // 1.5 has the biased exponent 1023, so its shift is 52. Below 2^53 the biased exponent is at
      // most 1075, which keeps the shift from going negative.
      shift = 1075 - biased;
    }
    // Below 2^53 * 10^19, which is less than 2^117, so the product cannot overflow.
    const Uint128 product = static_cast<Uint128>(mantissa) * powersOfTen[decimals];
    Uint128 scaled = 0;  // product / 2^shift when shift >= 128: far below one half
    // An integer mantissa with no shift has nothing to round, and `shift - 1` below would be an
    // invalid shift count.
    if (shift == 0) {
      scaled = product;
    } else if (shift < 128) {
      scaled = product >> shift;
      const Uint128 rest = product & ((static_cast<Uint128>(1) << shift) - 1);
      const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
      // With two decimals 0.125 scales to 12.5 and stays at the even 12, while 0.375 scales to
      // 37.5 and goes up to 38.
      if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
    }
    // Only a 64-bit quotient is converted here: 1e10 with ten decimals scales to 10^20 and falls
    // through to formatGeneral.
    if ((scaled >> 64) == 0) {
      std::uint64_t q = static_cast<std::uint64_t>(scaled);
      char buffer[48];
      char* const end = buffer + sizeof buffer;
      char* p = end;
      int d = decimals;
      // Takes exactly `decimals` digits off the low end, zeros included, so that `q` is left with
      // the integer part: 314 with two decimals stores "14" and leaves 3.
      for (; d >= 2; d -= 2) {
        const std::uint64_t pair = q % 100;
        q /= 100;
        p -= 2;
        std::memcpy(p, digitPairs + 2 * pair, 2);
      }
      if (d == 1) {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
      }
      char* const fraction = p;
      *--p = '.';
      p = digitsBackward(p, q);
      // The sign comes from the original value, so -0.001 with two decimals reads "-0.00" where
      // the field has room.
      if (negative) *--p = '-';
      const std::size_t length = static_cast<std::size_t>(end - p);
      if (length <= static_cast<std::size_t>(width)) {
        return rightJustify(out, width, std::string_view(p, length));
      }
      // Too long as it stands: the pieces already in `buffer` are passed on without sign and
      // point, which placeFixed writes itself.
      const char* const integer = p + (negative ? 1 : 0);
      return placeFixed(out, width, negative,
                        std::string_view(integer, static_cast<std::size_t>(fraction - 1 - integer)),
                        std::string_view(fraction, static_cast<std::size_t>(end - fraction)), 0);
    }
  }
  return formatGeneral(out, magnitude, negative, width, decimals);
}

char* formatInteger(char* out, std::int32_t value, int width) {
  if (width <= 0) return out;
  const bool negative = value < 0;
  // Negated as unsigned because -2147483648 has no positive counterpart in 32 signed bits; the
  // wrapped result is the right magnitude, 2147483648.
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
