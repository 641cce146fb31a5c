/*
 * Compares formatShortest with exact texts for chosen floats, covering plain and exponent layouts,
 * the extremes of the float range, both zeros, infinities and NaN.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "text/writing/ShortestReal.h"

namespace probe {
namespace {

std::string shortest(float value) {
  char buffer[shortestRealMaxLength + 8];
  // The string's length comes from the returned end pointer, so no terminator is needed in the
  // buffer.
  return std::string(buffer, formatShortest(buffer, value));
}

TEST(FormatShortest, LaysTheShortestDigitsOutByTheirExponent) {
  // The pairs around the switch of layout matter most: 1e6f stays "1000000." while 1e7f becomes
  // "1.E+7", and 1e-6f stays plain while 9.999999e-7f takes an exponent.
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {2.5f, "2.5"},
      {-2.5f, "-2.5"},
      {1.7f, "1.7"},
      {12.25f, "12.25"},
      {1.0f, "1."},
      {100.0f, "100."},
      {0.5f, "0.5"},
      {0.1f, "0.1"},
      {0.012f, "0.012"},
      {1e-6f, "0.000001"},
      {1.5e-6f, "0.0000015"},
      {1e6f, "1000000."},
      {1234567.0f, "1234567."},
      {1e7f, "1.E+7"},
      {1.5e7f, "1.5E+7"},
      {12345678.0f, "1.2345678E+7"},
      {1e-7f, "1.E-7"},
      {9.999999e-7f, "9.999999E-7"},
      {1.52f, "1.52"},
      {3.14159265f, "3.1415927"},
      {std::numeric_limits<float>::max(), "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.E-45"},
      {-1.2345679e-6f, "-0.0000012345679"},
      {0.0f, "0."},
      {-0.0f, "-0."},
      {std::numeric_limits<float>::infinity(), "+Inf"},
      {-std::numeric_limits<float>::infinity(), "-Inf"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(shortest(c.value), c.expected);
}

}  // namespace
}  // namespace probe
