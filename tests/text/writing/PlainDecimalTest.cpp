// Doubles as plain decimals: the fewest digits that read back as the same
// double, never an exponent.

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

TEST(PlainDecimal, ShortestWithoutExponent) {
  const std::pair<double, std::string> cases[] = {
      {1.7376, "1.7376"},
      {0.5, "0.5"},
      {12, "12"},
      {1e-7, "0.0000001"},
      {1e21, "1000000000000000000000"},
      {-0.048, "-0.048"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(plainDecimal(value), text) << text;
}

TEST(PlainDecimal, ReadsBackAsTheSameDouble) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> spread(-1e6, 1e6);
  for (int i = 0; i < 100000; ++i) {
    const double value = spread(random) * std::ldexp(1.0, static_cast<int>(random() % 60) - 30);
    const std::string text = plainDecimal(value);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(back, value) << text;
    ASSERT_EQ(text.find('e'), std::string::npos) << text;
  }
}

}  // namespace
// A computed value loses the noise of its arithmetic, and keeps every digit
// of a value that had no more than nine.
TEST(RoundedDecimal, NineSignificantDigitsInTheirShortestForm) {
  const std::pair<double, std::string> cases[] = {
      {0.7534000000000001, "0.7534"},
      {5.326330000000001, "5.32633"},
      {2.0 / 3.0, "0.666666667"},
      {1.0, "1"},
      {0.5, "0.5"},
      {1234.56789, "1234.56789"},
      {123456789012.0, "123456789000"},
      {0.000123456789123, "0.000123456789"},
      {-1.7376, "-1.7376"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(roundedDecimal(value), text) << text;
  EXPECT_EQ(roundedDecimal(std::optional<double>()), "");
}

}  // namespace probe
