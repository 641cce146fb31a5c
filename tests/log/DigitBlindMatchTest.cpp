/*
 * Checks a comparison in which any digit of a text matches a 0 in the pattern and other characters
 * must be equal. Fixed examples build a pattern from one text and match another against it. A
 * random test then holds both implementations to a plain loop over the characters.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "log/DigitBlindMatch.h"

namespace probe {
namespace {

// Sixteen more bytes follow each string, as the compares may read past the length. They differ on
// the two sides, so a compare that counted them would fail on equal strings.
bool matches(const std::string& text, const std::string& pattern) {
  std::string t = text + std::string(16, 'x');
  std::string p = pattern + std::string(16, 'y');
  return DigitBlindMatch::matches(t.data(), p.data(), text.size());
}

std::string patternOf(const std::string& text) {
  std::string out(text.size(), '?');
  DigitBlindMatch::pattern(text.data(), text.size(), out.data());
  return out;
}

TEST(DigitBlindMatch, TakesEveryDigitForAZero) {
  EXPECT_EQ(patternOf("12:07:09.048  -225.5e3"), "00:00:00.000  -000.0e0");
  EXPECT_TRUE(matches("12:07:09.048  -225.5", patternOf("23:59:59.999  -999.9")));
  EXPECT_FALSE(matches("12:07:09.048   225.5", patternOf("23:59:59.999  -999.9")));
  EXPECT_FALSE(matches("12:07:09.048  -225,5", patternOf("23:59:59.999  -999.9")));
  // '?' is 0x3F and shares its upper four bits with the digits, so looking at those bits alone
  // would take it for one.
  EXPECT_FALSE(matches("12:07:09.048  -225?5", patternOf("23:59:59.999  -999.9")));
  EXPECT_TRUE(matches("", ""));
}

// Both ways (sixteen-byte compares and 64-bit words) must agree with the
// character-by-character meaning, for any bytes and lengths, those above 127
// and the neighbours of the digits too.
TEST(DigitBlindMatch, BothWaysAgreeWithTheCharacters) {
  std::mt19937 random(21);
  // '/' and ':' stand right beside the digits; \xB0 and \xB9 are '0' and '9' with the top bit set.
  const char alphabet[] = "0123456789/:; .-\x80\xB0\xB9\xFF";
  for (int i = 0; i < 50000; ++i) {
    const std::size_t length = random() % 70;
    std::string text(length + 16, ' '), pattern(length + 16, ' ');
    for (std::size_t k = 0; k < text.size(); ++k) {
      text[k] = alphabet[random() % (sizeof alphabet - 1)];
      // About half the pattern is the text with its digits zeroed, so matching stretches occur at
      // all lengths. As an unsigned byte '/' minus '0' wraps to 255, so one comparison with 10
      // covers both ends of the digit range.
      pattern[k] = random() % 2 ? (static_cast<unsigned char>(text[k] - '0') < 10 ? '0' : text[k])
                                : alphabet[random() % (sizeof alphabet - 1)];
    }
    bool expected = true;
    for (std::size_t k = 0; k < length; ++k) {
      const char zeroed = static_cast<unsigned char>(text[k] - '0') < 10 ? '0' : text[k];
      // The pattern is not zeroed: a 5 in it matches nothing, not even a 5 in the text.
      expected = expected && zeroed == pattern[k];
    }
    ASSERT_EQ(DigitBlindMatch::matches(text.data(), pattern.data(), length), expected) << text;
    ASSERT_EQ(DigitBlindMatch::matchesInWords(text.data(), pattern.data(), length), expected)
        << text;
  }
}

}  // namespace
}  // namespace probe
