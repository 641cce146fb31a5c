/*
 * Checks formatShortest over thousands of floats without a table of expected strings. The test
 * gathers values; checkShortest renders each one, parses the text back into digits and an
 * exponent, and builds rival decimals from them. The text must read back to the same bits, no
 * rival one digit shorter may do so, and no neighbour of equal length may lie nearer. The verdicts
 * rest on strtof and strtold rounding correctly.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "text/writing/ShortestReal.h"

namespace probe {
namespace {

std::string shortest(float value) {
  // The spare eight characters let a slightly overlong text fail the length check below instead of
  // running past the buffer.
  char buffer[shortestRealMaxLength + 8];
  char* end = formatShortest(buffer, value);
  EXPECT_LE(end - buffer, shortestRealMaxLength);
  return std::string(buffer, end);
}

bool readsBackAs(const std::string& text, float value) {
  // Comparing bits tells -0 from 0, which == on floats would not.
  return std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)) ==
         std::bit_cast<std::uint32_t>(value);
}

// Significant digits and decimal exponent of the first digit, read from the
// rendered text; checks on the way that the text has one of the three forms.
struct Digits {
  std::string digits;
  // "12.25" gives digits "1225" and exponent 1.
  int exponent = 0;
};

::testing::AssertionResult parseForm(const std::string& text, Digits& out) {
  std::string body = text[0] == '-' ? text.substr(1) : text;
  const std::size_t point = body.find('.');
  if (point == std::string::npos) return ::testing::AssertionFailure() << "no point";
  const std::size_t e = body.find('E');
  std::string mantissa = body.substr(0, e);
  // A text ending in the point, such as "100.", passes; "1.0" does not.
  if (mantissa.size() > point + 1 && mantissa.back() == '0') {
    return ::testing::AssertionFailure() << "trailing zero after the point";
  }
  if (e != std::string::npos) {
    if (point != 1 || mantissa[0] == '0') return ::testing::AssertionFailure() << "bad mantissa";
    const char sign = body[e + 1];
    const std::string magnitude = body.substr(e + 2);
    if ((sign != '+' && sign != '-') || magnitude.empty() || magnitude[0] == '0') {
      return ::testing::AssertionFailure() << "bad exponent";
    }
    out.exponent = (sign == '-' ? -1 : 1) * std::stoi(magnitude);
    if (out.exponent >= -6 && out.exponent <= 6) {
      return ::testing::AssertionFailure() << "exponent form in the middle range";
    }
    out.digits = mantissa.substr(0, 1) + mantissa.substr(2);
    return ::testing::AssertionSuccess();
  }
  const std::string integer = mantissa.substr(0, point);
  const std::string fraction = mantissa.substr(point + 1);
  if (integer == "0") {
    const std::size_t first = fraction.find_first_not_of('0');
    // "0.000001" has five zeros first, giving exponent -6, the lowest written plainly. A zero
    // value has no nonzero digit and fails here.
    if (first == std::string::npos || first > 5) {
      return ::testing::AssertionFailure() << "below the middle range without exponent";
    }
    out.exponent = -static_cast<int>(first) - 1;
    out.digits = fraction.substr(first);
  } else {
    if (integer[0] == '0' || integer.size() > 7) {
      return ::testing::AssertionFailure() << "bad integer part";
    }
    out.exponent = static_cast<int>(integer.size()) - 1;
    // Zeros that only fill places up to the point are not significant: "100." becomes "1" with
    // exponent 2. Left in, they would make the shorter "10" read back and fail checkShortest.
    out.digits = integer + fraction;
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  }
  return ::testing::AssertionSuccess();
}

// The decimal `digits` x 10^(exponent - digits + 1) as text strtof reads.
std::string scientific(long long digits, int count, int exponent) {
  std::string text = std::to_string(digits);
  text += 'e';
  // Digits 1225 with count 4 and exponent 1 give "1225e-2".
  text += std::to_string(exponent - count + 1);
  return text;
}

void checkShortest(float value) {
  const std::string text = shortest(value);
  SCOPED_TRACE(text);
  ASSERT_TRUE(readsBackAs(text, value));
  Digits d;
  ASSERT_TRUE(parseForm(text, d));
  const int n = static_cast<int>(d.digits.size());
  const long long m = std::stoll(d.digits);
  const float magnitude = std::fabs(value);
  // No string of n - 1 digits reads back: neither neighbour of the value does.
  if (n > 1) {
    // For 12.25, m is 1225, so 121 to 124 are tried, that is 12.1 to 12.4; 122 and 123 enclose the
    // value.
    for (long long c = m / 10 - 1; c <= m / 10 + 2; ++c) {
      if (c <= 0) continue;
      EXPECT_FALSE(readsBackAs(scientific(c, n - 1, d.exponent), magnitude)) << c;
    }
  }
  // Of the strings of n digits that read back, these are the nearest.
  const long double exact = magnitude;
  // Both decimals read back as the same float, so only a wider type can show which is nearer.
  const long double mine = std::strtold(scientific(m, n, d.exponent).c_str(), nullptr);
  for (long long c : {m - 1, m + 1}) {
    const std::string other = scientific(c, n, d.exponent);
    if (c <= 0 || !readsBackAs(other, magnitude)) continue;
    const long double theirs = std::strtold(other.c_str(), nullptr);
    EXPECT_LE(std::fabs(mine - exact), std::fabs(theirs - exact)) << other;
  }
}

TEST(FormatShortestRoundTrip, WritesTheShortestNearestDigitsInTheirForm) {
  std::mt19937 random(4711);
  std::vector<float> values;
  // Drawing bit patterns spreads the values over all exponents, but only about one in 255 is
  // subnormal, hence the separate draw below.
  std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7fffffU);  // finite, positive
  for (int i = 0; i < 3000; ++i) values.push_back(std::bit_cast<float>(bits(random)));
  std::uniform_int_distribution<std::uint32_t> subnormal(1, 0x007fffffU);
  for (int i = 0; i < 300; ++i) values.push_back(std::bit_cast<float>(subnormal(random)));
  for (int p = -45; p <= 38; ++p) {
    std::string power = "1e";
    power += std::to_string(p);
    float ten = std::strtof(power.c_str(), nullptr);
    // Three steps down, then seven values: three on either side of the power. Near 1e-45 the steps
    // stop at zero, and at 1e38 the upward ones stay put.
    for (int k = 0; k < 3; ++k) ten = std::nextafter(ten, 0.0f);
    for (int k = 0; k < 7; ++k, ten = std::nextafter(ten, 1e38f)) values.push_back(ten);
  }
  std::uniform_real_distribution<float> everyday(-20000.0f, 20000.0f);
  for (int i = 0; i < 1000; ++i) values.push_back(everyday(random));
  for (float v : values) {
    // Zero has no significant digit, so parseForm would reject it.
    if (v == 0) continue;
    checkShortest(v);
    checkShortest(-v);
    // An ASSERT in checkShortest leaves only that function, so the loop must stop itself.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace probe
