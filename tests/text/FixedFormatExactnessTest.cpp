#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "text/FixedFormat.h"

namespace probe {
namespace {

// Reference for fW.D, independent of the formatter: the exact decimal
// expansion of the double from big-integer arithmetic, rounded by hand.

// A non-negative big integer in base 10^9, least significant limb first.
using Big = std::vector<std::uint32_t>;
constexpr std::uint64_t limbBase = 1000000000;

void multiply(Big& n, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : n) {
    const std::uint64_t t = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(t % limbBase);
    carry = t / limbBase;
  }
  while (carry != 0) {
    n.push_back(static_cast<std::uint32_t>(carry % limbBase));
    carry /= limbBase;
  }
}

std::string decimal(const Big& n) {
  std::string s = std::to_string(n.back());
  for (std::size_t i = n.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(n[i]);
    s += std::string(9 - limb.size(), '0') + limb;
  }
  return s;
}

// The exact decimal expansion of a finite magnitude: integer digits (at least
// "0") and all fraction digits.
void expand(double magnitude, std::string& integer, std::string& fraction) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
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
  for (int k = s; k > 0; k -= std::min(k, 13)) {
    std::uint32_t p = 1;
    for (int i = 0; i < std::min(k, 13); ++i) p *= 5;
    multiply(n, p);
  }
  std::string digits = decimal(n);
  if (digits.size() <= static_cast<std::size_t>(s)) {
    digits.insert(0, static_cast<std::size_t>(s) + 1 - digits.size(), '0');
  }
  integer = digits.substr(0, digits.size() - static_cast<std::size_t>(s));
  fraction = digits.substr(digits.size() - static_cast<std::size_t>(s));
}

std::string referenceFixed(double value, int width, int decimals) {
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t d = static_cast<std::size_t>(decimals);
  const bool negative = std::signbit(value);
  std::string integer, fraction;
  expand(std::fabs(value), integer, fraction);
  if (fraction.size() < d + 1) fraction.resize(d + 1, '0');
  std::string kept = integer + fraction.substr(0, d);
  const std::string rest = fraction.substr(d);
  const bool beyondHalf =
      rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
  const bool tie = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
  if (beyondHalf || (tie && (kept.back() - '0') % 2 == 1)) {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  std::string intPart = kept.substr(0, kept.size() - d);
  intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size() - 1));
  const std::string fracPart = kept.substr(kept.size() - d);
  std::string text = (negative ? "-" : "") + intPart + "." + fracPart;
  const bool allZero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
  if (text.size() == w + 1 && intPart == "0") {
    text = (negative ? "-." : ".") + fracPart;
  } else if (text.size() == w + 2 && negative && allZero) {
    text = "." + fracPart;
  }
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

std::string formatted(double value, int width, int decimals) {
  std::string s(static_cast<std::size_t>(width), '?');
  formatFixed(s.data(), value, width, decimals);
  return s;
}

struct Field {
  int width;
  int decimals;
};
// The program's fields, the narrow ones of the dropping rules, and wide ones
// that reach the exact library path (over 19 decimals, or 2^53 and beyond).
constexpr Field fields[] = {{10, 3},  {12, 5},  {9, 2},   {9, 3},   {11, 3}, {8, 4}, {6, 2},
                            {6, 3},   {4, 1},   {3, 1},   {3, 2},   {2, 1},  {2, 0}, {5, 0},
                            {22, 10}, {30, 19}, {32, 20}, {45, 30}, {330, 6}};

class ValueSource {
 public:
  explicit ValueSource(std::uint64_t seed) : random_(seed) {}

  // Values from every region that matters, both signs.
  std::vector<double> values(int decimals) {
    std::vector<double> out;
    auto add = [&](double v) {
      if (!std::isfinite(v)) return;
      out.push_back(v);
      out.push_back(-v);
    };
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> small(-12, 12);
    for (int i = 0; i < 40; ++i) add(std::bit_cast<double>(bits(random_)));     // any pattern
    for (int i = 0; i < 150; ++i) add(std::pow(10.0, 16 * unit(random_) - 8));  // everyday sizes
    for (int i = 0; i < 60; ++i) {
      // Near the decimal half-way points of this field: a few ulps around them.
      const double scale = std::pow(10.0, decimals);
      const double k = std::floor(std::pow(10.0, 7 * unit(random_)));
      double v = (k + 0.5) / scale;
      for (int j = 0; j < 2; ++j) v = std::nextafter(v, 0.0);
      for (int j = 0; j < 5; ++j, v = std::nextafter(v, 1e300)) add(v);
    }
    for (int i = 0; i < 60; ++i) {
      // Exact ties: an odd multiple of 2^-(decimals + 1) ends in a 5 right
      // after the last kept digit.
      const std::uint64_t odd = (bits(random_) >> (20 + random_() % 40)) | 1;
      add(std::ldexp(static_cast<double>(odd), -(decimals + 1)));
      add(std::ldexp(static_cast<double>(odd), -(decimals + 1 + static_cast<int>(random_() % 4))));
    }
    for (int p = -8; p <= 16; ++p) {
      // Around powers of ten, where carries add a digit.
      const double ten = std::pow(10.0, p);
      add(std::nextafter(ten, 0.0));
      add(ten);
      add(std::nextafter(ten, 1e300));
      add(ten - 0.5 * std::pow(10.0, -decimals));
    }
    for (int i = 0; i < 10; ++i) {
      add(std::ldexp(unit(random_), 53 + small(random_) + 12));  // 2^53 and beyond
      add(std::ldexp(unit(random_), -1074 + (random_() % 60)));  // subnormal and tiny
    }
    add(0.0);
    add(std::numeric_limits<double>::max());
    add(std::numeric_limits<double>::denorm_min());
    return out;
  }

 private:
  std::mt19937_64 random_;
};

TEST(FormatFixedExactness, MatchesTheExactDecimalExpansionRoundedHalfEven) {
  ValueSource source(20240611);
  int failures = 0;
  for (const Field& f : fields) {
    for (double v : source.values(f.decimals)) {
      const std::string expected = referenceFixed(v, f.width, f.decimals);
      const std::string actual = formatted(v, f.width, f.decimals);
      if (actual != expected && ++failures <= 20) {
        ADD_FAILURE() << std::hexfloat << v << " under f" << f.width << "." << f.decimals
                      << ": got |" << actual << "| expected |" << expected << "|";
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// Every width up to 42 with one to nine decimals, across the bounds of the
// sixteen-digit way (up to 40 columns, up to 8 decimals, below 10^16) and of
// the column rules, against the exact expansion.
TEST(FormatFixedExactness, MatchesAtEveryWidthAndUpToNineDecimals) {
  std::mt19937_64 random(77);
  std::uniform_real_distribution<double> exponent(-10.0, 18.0);
  int failures = 0;
  for (int width = 1; width <= 42; ++width) {
    for (int decimals = 1; decimals <= 9; ++decimals) {
      for (int i = 0; i < 60; ++i) {
        double v = std::pow(10.0, exponent(random));
        if (i % 3 == 0) v = std::round(v * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
        if (i % 2 == 0) v = -v;
        const std::string expected = referenceFixed(v, width, decimals);
        const std::string actual = formatted(v, width, decimals);
        if (actual != expected && ++failures <= 20) {
          ADD_FAILURE() << std::hexfloat << v << " under f" << width << "." << decimals << ": got |"
                        << actual << "| expected |" << expected << "|";
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(FormatFixedExactness, PadsDecimalsBeyondTheLongestExpansionWithZeros) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  for (double v : {tiny, -tiny, 0.1, 3.0}) {
    EXPECT_EQ(formatted(v, 1100, 1080), referenceFixed(v, 1100, 1080)) << v;
  }
}

}  // namespace
}  // namespace probe
