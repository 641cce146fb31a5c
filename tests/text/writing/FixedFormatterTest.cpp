/*
 * Compares the function that fixedFormatterFor returns for a width and number of decimals with the
 * general formatFixed, which serves as the reference. Both write the same value into buffers of
 * their own, and the texts must be equal, so what is tested is agreement between the two.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "text/writing/FixedFormat.h"

namespace probe {
namespace {

std::string general(double value, int width, int decimals) {
  std::string s(static_cast<std::size_t>(width), '?');
  formatFixed(s.data(), value, width, decimals);
  return s;
}

std::string compiled(FixedFormatter formatter, double value, int width) {
  std::string s(static_cast<std::size_t>(width), '?');
  EXPECT_EQ(formatter(s.data(), value), s.data() + width);
  return s;
}

// The compiled formatters against the general one, on values of every size
// and both signs, near the rounding points of the field, and not finite.
TEST(FixedFormatter, WritesWhatTheGeneralFormatterWrites) {
  const struct {
    int width, decimals;
  } fields[] = {{10, 3}, {12, 5}, {11, 3}, {9, 2}, {9, 3}, {8, 4}, {6, 2}, {6, 3}, {4, 1}};
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> exponent(-9.0, 14.0);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (const auto& f : fields) {
    const FixedFormatter formatter = fixedFormatterFor(f.width, f.decimals);
    // Fatal, because the loops below call through this pointer.
    ASSERT_NE(formatter, nullptr) << f.width << "." << f.decimals;
    const double scale = std::pow(10.0, f.decimals);
    // Four values in a row are a negated plain one, a positive one near a rounding point, a
    // negated bit pattern and a positive plain one. With two decimals, 3.14159 gives
    // floor(314.159) + 0.5 = 314.5 and so 3.145.
    for (int i = 0; i < 50000; ++i) {
      double v = std::pow(10.0, exponent(random));
      if (i % 4 == 1) v = (std::floor(v * scale) + 0.5) / scale;  // near a rounding point
      if (i % 4 == 2) v = std::bit_cast<double>(bits(random));    // any pattern
      if (i % 2 == 0) v = -v;
      // Stops at the first difference instead of reporting up to 50000. Bit patterns may be NaN,
      // which does no harm since texts are compared, not numbers.
      ASSERT_EQ(compiled(formatter, v, f.width), general(v, f.width, f.decimals))
          << std::hexfloat << v << " under f" << f.width << "." << f.decimals;
    }
    for (double v :
         {0.0, -0.0, std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
      EXPECT_EQ(compiled(formatter, v, f.width), general(v, f.width, f.decimals)) << v;
    }
  }
}

}  // namespace
}  // namespace probe
