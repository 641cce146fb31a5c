#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/reading/ListDigest.h"
#include "text/reading/ListRead.h"
#include "text/reading/RandomRecords.h"

// A record's digest must read exactly as the record: the same outcome at the
// same item and the same values, for reads of any shape, whatever part of it
// is digested and however the record is cut into pieces.

namespace probe {
namespace {

using testing::readList;
using Kind = ReadItem::Kind;
constexpr Kind I = Kind::integer;
constexpr Kind R = Kind::real;

// The log's record; single items; mixed kinds, where a repeat reaches an
// item of the other kind.
const std::vector<std::vector<Kind>> readShapes{
    {I, I, R, R, R, R, R, R, R}, {R}, {I}, {I, R}, {R, I, I}, {R, R, R, R}, {I, I, I, I, I}};

// The longest a digested value can be written: a repeat count, a sign, "0.",
// the kept digits and one more, an exponent.
constexpr std::size_t longestDigestedValue = 9 + 1 + 1 + 2 + ValueDigest::keptDigits + 1 + 7;

std::string digestOf(std::string_view record, std::size_t items, std::size_t valueLength,
                     std::size_t pieceLength) {
  ListDigest digest(items, valueLength);
  for (std::size_t at = 0; at < record.size() && !digest.complete(); at += pieceLength) {
    digest.add(record.substr(at, pieceLength));
  }
  const std::string text(digest.text());
  // Each kept value, comma or slash with at most one blank after it, and one before the first.
  EXPECT_LE(text.size(), 1 + 2 * items * (std::max(valueLength, longestDigestedValue) + 1));
  return text;
}

// Every value digested (a length of 0), some, or only the long ones; the
// record taken in one character at a time, a few, or whole.
void expectReadsAlike(std::string_view record) {
  for (const std::vector<Kind>& shape : readShapes) {
    const testing::ListRead expected = readList(record, shape);
    for (const std::size_t valueLength :
         {std::size_t{0}, std::size_t{1}, std::size_t{7}, ListDigest::defaultValueLength}) {
      for (const std::size_t piece : {std::size_t{1}, std::size_t{13}, record.size() + 1}) {
        const std::string digest = digestOf(record, shape.size(), valueLength, piece);
        ASSERT_EQ(readList(digest, shape), expected)
            << "record |" << record.substr(0, 300) << "| (" << record.size() << " characters), "
            << shape.size() << " items, values over " << valueLength << " digested, pieces of "
            << piece << ": digest |" << digest.substr(0, 300) << "|";
      }
    }
  }
}

std::string operator*(std::string_view text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(ListDigest, HandMadeRecordsReadAsTheirDigests) {
  const std::string zeros = std::string("0") * 5000;
  const std::string records[] = {
      // Blanks, separators and how many of them a read reaches.
      "", " \t\r ", "1,2,3", ",,5", "1 , , 2", ", ,", "/", "1/2", "1 2 / 3", "5,/", ",/", "1,",
      "1,,", "1 2 3 4 5 6 7 8 9 10 11", std::string(",") * 30, "1" + std::string(",") * 30 + "9",
      "2*,3*1,2*,4*7,x", "1" + std::string(" \t\r") * 3000 + "2\r", "\r\r5\t\t6,\r,7",
      // Integers and their limits.
      "5", "-0", "+0", "-" + zeros, "2147483647", "2147483648", "-2147483647", "-2147483648",
      zeros + "2147483647", zeros + "2147483648", "1" + zeros,
      // Reals, and what is no real.
      "1.5", "-.5", ".", "-", "+", "5.", ".e5", "1e", "1e+", "1e-5", "1d5", "1D-5", "1.5-3",
      "1.5+3", "1+", "1.5e+" + zeros + "3", "0." + zeros + "1e5001", zeros + "." + zeros,
      "-0.e" + zeros, "1" + zeros + "e-5000",
      "-" + std::string("9") * 400 + "e99999999999999999999", "1e-99999999999999999999",
      "0.1" + zeros + "1" + zeros + "e-320", "1." + zeros + "e",
      // Infinities and NaNs.
      "inf", "-Infinity", "INF", "infin", "infinityx", "nan", "-NaN(7ff8)", "nan()", "nan(",
      "nan(12", "nan(1g)", "nan)x", "nanx", "nan(" + std::string("aF") * 3000 + ")", "nan(" + zeros,
      // Repeats.
      "3*", "3*5", "3*-1.5", "0*5", "200000000*1", "200000001*1", "0000000003*7", "3**", "3*4*5",
      "+3*5", "3.0*2", "2*inf", "2*nan(ab)", "2*x", "2*2147483648", "99999999999999999999*",
      zeros + "3*7", zeros + "*7", "3*" + zeros + "7", "3*" + zeros + ".5", "2*" + zeros + "1e",
      "1 2*3 4*", "2*5 3*1.5 2*x",
      // Neither.
      std::string("x") * 5000, "12:00:00.000 180 45 0 0 180 45", "\x01\xff 5"};
  for (const std::string& record : records) expectReadsAlike(record);
}

TEST(ListDigest, RandomRecordsReadAsTheirDigests) {
  std::mt19937_64 random(20261216);
  for (int i = 0; i < 3000; ++i) expectReadsAlike(testing::randomRecord(random));
}

// The decimal digits of n * 2^twos * 5^fives.
std::string exactly(std::uint64_t n, int twos, int fives) {
  std::vector<unsigned> digits;  // least significant first
  for (; n != 0; n /= 10) digits.push_back(static_cast<unsigned>(n % 10));
  const auto times = [&digits](unsigned factor) {
    unsigned carry = 0;
    for (unsigned& d : digits) {
      d = d * factor + carry;
      carry = d / 10;
      d %= 10;
    }
    for (; carry != 0; carry /= 10) digits.push_back(carry % 10);
  };
  for (int i = 0; i < twos; ++i) times(2);
  for (int i = 0; i < fives; ++i) times(5);
  std::string text;
  for (auto d = digits.rbegin(); d != digits.rend(); ++d) text += static_cast<char>('0' + *d);
  return text;
}

// The digits with the last one lowered by one (it is no zero here).
std::string lowered(std::string digits) {
  --digits.back();
  return digits;
}

struct HardCase {
  std::string text;
  double value;
};

// Rounding needs up to 767 significant digits: points halfway between two
// doubles written out in full, which round to the even one, and the same
// with a nonzero digit thousands of digits further on, which does not.
TEST(ListDigest, LongNumbersRoundAsWritten) {
  const std::string far = std::string("0") * 3000 + "1";
  const std::string nines = std::string("9") * 3000;
  constexpr double least = std::numeric_limits<double>::denorm_min();
  constexpr double largest = std::numeric_limits<double>::max();
  constexpr double inf = std::numeric_limits<double>::infinity();
  // 2^-1075 and 3 * 2^-1075 (5^1075 / 10^1075 and three times that): halfway
  // from 0 to the least denormal, and from it to the next.
  const std::string half = exactly(1, 0, 1075);
  const std::string threeHalves = exactly(3, 0, 1075);
  const std::string exponent = "e-1075";
  // 1 + 2^-53, halfway from 1 to the next double: (10^53 + 5^53) / 10^53.
  const std::string afterOne =
      "1." + std::string(53 - exactly(1, 0, 53).size(), '0') + exactly(1, 0, 53);
  // 2^1024 - 2^970, halfway from the largest double to the next power of two.
  const std::string top = exactly((std::uint64_t{1} << 54) - 1, 970, 0);
  const HardCase cases[] = {
      {half + exponent, 0.0},
      {half + far + "e-" + std::to_string(1075 + far.size()), least},
      {"0." + std::string(1075 - half.size(), '0') + half + far, least},
      {"-" + lowered(half) + nines + "e-" + std::to_string(1075 + nines.size()), -0.0},
      {threeHalves + exponent, 2 * least},
      {"0" + threeHalves + "." + far + exponent, 2 * least},
      {lowered(threeHalves) + "." + nines + exponent, least},
      {afterOne, 1.0},
      {afterOne + far, std::nextafter(1.0, 2.0)},
      {"0.0" + std::string(afterOne).erase(1, 1) + far + "d+2", std::nextafter(1.0, 2.0)},
      {top, inf},
      {lowered(top) + "." + nines, largest},
      {"-" + lowered(top) + nines + "e-" + std::to_string(nines.size()), -largest},
  };
  for (const HardCase& c : cases) {
    const std::vector<Kind> oneReal{R};
    const testing::ListRead read = readList(c.text, oneReal);
    ASSERT_EQ(read.status, ReadOutcome::ok) << c.text.substr(0, 100);
    EXPECT_EQ(read.reals[0], std::bit_cast<std::uint64_t>(c.value)) << c.text.substr(0, 100);
    expectReadsAlike(c.text);
    expectReadsAlike("2*" + c.text);
  }
}

// However long the record, the digest keeps only what a read can reach.
TEST(ListDigest, IsCompleteOnceNothingMoreCanBeRead) {
  ListDigest digest(2);
  digest.add("1 ");
  digest.add(std::string(1 << 20, ' '));
  EXPECT_FALSE(digest.complete());
  digest.add("22,3");
  EXPECT_FALSE(digest.complete());  // the 3 may go on
  digest.add(" ");
  EXPECT_TRUE(digest.complete());
  EXPECT_EQ(digest.text(), "1 22,3");
  digest.start();
  digest.add("/");
  EXPECT_TRUE(digest.complete());
  EXPECT_EQ(digest.text(), "/");
}

}  // namespace
}  // namespace probe
