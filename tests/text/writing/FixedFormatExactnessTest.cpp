#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "text/writing/FixedFormat.h"
#include "text/writing/FixedReference.h"

namespace probe {
namespace {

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
      const std::string expected = reference::fixed(v, f.width, f.decimals);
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
        const std::string expected = reference::fixed(v, width, decimals);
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
    EXPECT_EQ(formatted(v, 1100, 1080), reference::fixed(v, 1100, 1080)) << v;
  }
}

}  // namespace
}  // namespace probe
