/*
 * Compares digit characters packed into 64-bit words with what snprintf prints, for chosen edge
 * values and for random ones from fixed seeds, so a failure repeats.
 */
#include "text/DigitChars.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace probe {
namespace {

// The lowest byte is the first character: low bytes 0x3231 begin the text with "12".
std::string charsOf(std::uint64_t word) {
  std::string text(8, '?');
  for (int i = 0; i < 8; ++i) text[static_cast<std::size_t>(i)] = static_cast<char>(word >> (8 * i));
  return text;
}

std::string expected(std::uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*llu", digits, static_cast<unsigned long long>(value));
  return text;
}

TEST(DigitChars, EightDigitsWithLeadingZeros) {
  for (std::uint32_t x : {0u, 1u, 9u, 10u, 99u, 100u, 9999u, 10000u, 10001u, 12345678u, 99999999u, 90000009u}) {
    EXPECT_EQ(charsOf(eightDigitChars(x)), expected(x, 8)) << x;
  }
  std::mt19937 random(5);
  for (int i = 0; i < 200000; ++i) {
    const std::uint32_t x = random() % 100000000u;
    ASSERT_EQ(charsOf(eightDigitChars(x)), expected(x, 8)) << x;
  }
}

TEST(DigitChars, SixteenDigits) {
  std::mt19937_64 random(6);
  for (int i = 0; i < 100000; ++i) {
    // The remainder is taken first, then shifted right by 0 to 49 bits, so short numbers with many
    // leading zeros occur too.
    const std::uint64_t q = random() % 10000000000000000ULL >> (random() % 50);
    std::uint64_t high, low;
    sixteenDigitChars(q, high, low);
    // `high` holds the first eight characters, `low` the last eight.
    ASSERT_EQ(charsOf(high) + charsOf(low), expected(q, 16)) << q;
  }
}

}  // namespace
}  // namespace probe
