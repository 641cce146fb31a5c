/*
 * Checks how a window over sixteen characters classifies digits, blanks and points, and how it
 * counts runs of them from a given offset. It also holds the two ways of building a window to the
 * same result.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/reading/ValueWindow.h"

namespace probe {
namespace {

TEST(ValueWindow, FindsTheRunsOfDigitsBlanksAndPoints) {
  // The literal is split because a hex escape takes in all the hex digits after it. The byte \xB9
  // lands at offset 14, the 0 at 15, and the 1 at 16 is already outside.
  const std::string text =
      "-123.4567  x9 \xB9"
      "0123456789";
  const ValueWindow window(text.data());
  EXPECT_EQ(window.digitsFrom(0), 0u);
  EXPECT_EQ(window.digitsFrom(1), 3u);
  EXPECT_EQ(window.digitsFrom(5), 4u);
  EXPECT_EQ(window.isPoint(4), 1u);
  EXPECT_EQ(window.isPoint(5), 0u);
  EXPECT_EQ(window.spacesFrom(9), 2u);
  EXPECT_TRUE(window.isSpace(10));
  EXPECT_FALSE(window.isSpace(11));
  EXPECT_EQ(window.digitsFrom(12), 1u);
  EXPECT_EQ(window.digitsFrom(14), 0u);  // a byte above 127 is no digit
  EXPECT_FALSE(window.isSpace(16));      // nothing past the window counts
  EXPECT_EQ(window.isPoint(17), 0u);
}

TEST(ValueWindow, CountsStopAtTheWindowsEnd) {
  const std::string digits(24, '7');
  // Sixteen characters less the three before the start leave 13, although 21 sevens follow in the
  // text.
  EXPECT_EQ(ValueWindow(digits.data()).digitsFrom(3), 13u);
  const std::string blanks(24, ' ');
  EXPECT_EQ(ValueWindow(blanks.data()).spacesFrom(0), 16u);
}

TEST(ValueWindow, EndsWhereItIsToldTo) {
  const std::string text = "12.5 67.89012345678";
  ValueWindow window(text.data());
  // Offset 7 holds the point after 67, so the point must vanish while the digits at 5 and 6
  // remain.
  window.endAt(7);
  EXPECT_EQ(window.digitsFrom(0), 2u);
  EXPECT_TRUE(window.isSpace(4));
  EXPECT_EQ(window.digitsFrom(5), 2u);
  EXPECT_EQ(window.isPoint(7), 0u);
  EXPECT_FALSE(window.isSpace(7));
  window.endAt(0);
  EXPECT_EQ(window.digitsFrom(0), 0u);
}

// The word-wise classification (for processors without the sixteen-byte
// compares) must agree with the other on any bytes, those above 127 too.
TEST(ValueWindow, WordsAgreeWithTheSixteenByteCompares) {
  std::mt19937 random(7);
  // \xB9 and \xAE are '9' and '.' with the top bit set, and '/' and ':' are the neighbours of the
  // digits.
  const char alphabet[] = "0123456789 .-+e/\t\x80\xB9\xFF\xAE\xAF/:";
  std::string text(ValueWindow::needed, ' ');
  for (int i = 0; i < 20000; ++i) {
    for (char& c : text)
      c = i % 2 == 0 ? alphabet[random() % (sizeof alphabet - 1)] : static_cast<char>(random());
    EXPECT_TRUE(ValueWindow(text.data()) == ValueWindow::inWords(text.data())) << text;
  }
}

}  // namespace
}  // namespace probe
