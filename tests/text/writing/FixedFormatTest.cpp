/*
 * Pins the exact text that formatFixed and formatInteger write into a field, through tables of
 * value, width and expected string. The helpers fixed and integer give each call a buffer of
 * exactly the field's width, check that the returned pointer is one past the last column, and hand
 * back the text. The tables go from ordinary values to rounding, to the characters dropped so that
 * a number fits, and to values that are not finite. What still does not fit must come out as
 * asterisks across the whole field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "text/writing/FixedFormat.h"

namespace probe {
namespace {

std::string fixed(double value, int width, int decimals) {
  // Filled with question marks so that a column the formatter leaves unwritten shows up in the
  // comparison.
  std::string s(static_cast<std::size_t>(width), '?');
  char* end = formatFixed(s.data(), value, width, decimals);
  // The fatal ASSERT_EQ works only in functions that return void, so a wrong end is recorded and
  // the text still goes back to the caller.
  EXPECT_EQ(end, s.data() + width);
  return s;
}

std::string integer(std::int32_t value, int width) {
  std::string s(static_cast<std::size_t>(width), '?');
  char* end = formatInteger(s.data(), value, width);
  EXPECT_EQ(end, s.data() + width);
  return s;
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct FixedCase {
  double value;
  int width;
  int decimals;
  const char* expected;
};

TEST(FormatFixed, RendersTheProgramsExamples) {
  const FixedCase cases[] = {
      {1.5, 4, 1, " 1.5"},
      {0.12345, 8, 4, "  0.1235"},  // stored slightly above 0.12345
      {44012.396, 10, 3, " 44012.396"},
      {-0.004, 12, 5, "    -0.00400"},
      {123456.7, 9, 2, "123456.70"},
      {1234567.8, 9, 2, "*********"},
      {1000, 8, 4, "********"},
      {-100, 8, 4, "********"},
      {-99.99994, 8, 4, "-99.9999"},
      {0.96, 4, 1, " 1.0"},
      {0.0, 8, 4, "  0.0000"},
      {-0.00001, 8, 4, " -0.0000"},
      {-0.0, 8, 4, " -0.0000"},
      {1.048, 6, 3, " 1.048"},
      {180.5, 9, 2, "   180.50"},
      {45.25, 6, 2, " 45.25"},
      {static_cast<double>(1.52f), 6, 2, "  1.52"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.expected)
        << c.value << " under f" << c.width << "." << c.decimals;
  }
}

// A tie goes to the even last digit: 0.125 keeps the 2 of 0.12, while 0.375 moves the 7 of 0.37 up
// to 8. Width is judged after rounding, so 9.96 under f3.1 becomes the four columns of "10.0" and
// no longer fits.
TEST(FormatFixed, RoundsTheStoredValueAndMakesOnlyExactTiesEven) {
  const FixedCase cases[] = {
      {1.25, 4, 1, " 1.2"},    // exact tie: even
      {1.35, 4, 1, " 1.4"},    // stored above 1.35
      {0.125, 5, 2, " 0.12"},  // exact tie: even
      {0.375, 5, 2, " 0.38"},  // exact tie: even
      {2.675, 5, 2, " 2.67"},  // stored below 2.675
      {-0.125, 5, 2, "-0.12"},
      {99.999999, 6, 2, "100.00"},  // the carry adds a digit
      {9.96, 3, 1, "***"},          // the carry makes "10.0"
      {0.5, 3, 0, " 0."},           // tie: even
      {1.5, 3, 0, " 2."},
      {2.5, 3, 0, " 2."},
      // Beyond the integer fast path: 2^-21 and 3 * 2^-21 have 21 decimals.
      {0x1p-21, 22, 20, "0.00000047683715820312"},
      {0x3p-21, 22, 20, "0.00000143051147460938"},
      {0x1p60, 21, 1, "1152921504606846976.0"},
      {1e300, 8, 2, "********"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.expected)
        << c.value << " under f" << c.width << "." << c.decimals;
  }
}

TEST(FormatFixed, DropsALoneZeroOrAMinusZeroOnlyToFit) {
  const FixedCase cases[] = {
      {-0.5, 3, 1, "-.5"},                          // one column too long: the "0" goes
      {0.5, 3, 1, "0.5"},                           // fits: keeps its "0"
      {0.5, 2, 1, ".5"},      {-0.0, 3, 2, ".00"},  // two columns too long and all zeros: "-0" goes
      {-0.001, 3, 2, ".00"},  {0.001, 3, 2, ".00"},
      {-0.001, 4, 2, "-.00"}, {-0.01, 3, 2, "***"},  // not all zeros
      {-0.5, 2, 1, "**"},     {1.5, 2, 1, "**"},     // only a "0" may go
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.expected)
        << c.value << " under f" << c.width << "." << c.decimals;
  }
}

// The plus sign of infinity is given up when only three columns are there, but the minus is not,
// so -inf under f3.1 is asterisks. A NaN shows no sign even when negated.
TEST(FormatFixed, WritesValuesThatAreNotFiniteAsWords) {
  const FixedCase cases[] = {
      {nan, 8, 4, "     NaN"}, {inf, 6, 2, "  +Inf"}, {-inf, 8, 4, "    -Inf"},
      {inf, 3, 1, "Inf"},      {-inf, 3, 1, "***"},   {nan, 3, 1, "NaN"},
      {-nan, 4, 1, " NaN"},    {nan, 2, 0, "**"},     {inf, 2, 0, "**"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.expected)
        << c.value << " under f" << c.width << "." << c.decimals;
  }
}

// The smallest value is written as -2147483647 - 1 because 2147483648 is no 32-bit int literal.
// Its magnitude does not fit std::int32_t either, so simply negating the value would overflow.
TEST(FormatInteger, RightJustifiesOrFillsWithAsterisks) {
  const struct {
    std::int32_t value;
    int width;
    const char* expected;
  } cases[] = {
      {-5, 4, "  -5"},
      {0, 3, "  0"},
      {180, 5, "  180"},
      {12345, 4, "****"},
      {-999, 4, "-999"},
      {-1000, 4, "****"},
      {-2147483647 - 1, 5, "*****"},
      {-2147483647 - 1, 11, "-2147483648"},
      {2147483647, 12, "  2147483647"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(integer(c.value, c.width), c.expected) << c.value << " under i" << c.width;
  }
}

}  // namespace
}  // namespace probe
