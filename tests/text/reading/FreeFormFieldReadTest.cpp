/*
 * Feeds short texts to FreeFormReader::readValues and checks how list-style input is split into
 * integers and reals: blanks or commas part values, 2*5 repeats one, an empty place is a null
 * value and a slash ends the read. A test binds ReadItem objects to its own variables, presets
 * those to a marker, reads, and then compares the outcome and the variables with a table row.
 * Parameterized tests take one integer, one real, or two integers followed by seven reals. Single
 * tests cover repeats that change kind, an empty item list and values at shifting places in the
 * text.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "text/reading/FreeFormReader.h"

namespace probe {
namespace {

// Preset before a read, so that an item left alone can be told from one that got a value. The
// expected assigned() flag is derived from it, so no table row may use -99 as a value to be read.
constexpr std::int32_t untouchedInteger = -99;
// The same marker for reals. It must equal itself under == and be exact as a double, which rules
// out NaN.
constexpr double untouchedReal = -99.0;

// Gives the text exactly width characters, cut or filled with blanks: field("42", 5) is "42" and
// three blanks. A longer text loses its end without notice, so a table row has to fit the width
// its test uses.
std::string field(std::string_view text, std::size_t width) {
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  return padded;
}

// --- One integer from a 60-character field (a command-line argument). ---

struct IntegerCase {
  const char* text;
  ReadOutcome::Status status;
  BadValueReason reason;
  std::int32_t value;  // untouchedInteger: not assigned
};

// Readable test names: the record text.
void PrintTo(const IntegerCase& c, std::ostream* out) { *out << '|' << c.text << '|'; }

class OneInteger : public ::testing::TestWithParam<IntegerCase> {};

// Reads one integer and checks that a refusal, a null value and the end of the input leave the
// variable as it was.
TEST_P(OneInteger, ReadsOrRefuses) {
  const IntegerCase& c = GetParam();
  std::int32_t value = untouchedInteger;
  std::array items{ReadItem::integer(value)};
  const ReadOutcome outcome = FreeFormReader::readValues(field(c.text, 60), items);
  EXPECT_EQ(outcome.status, c.status);
  EXPECT_EQ(outcome.reason, c.reason);
  // Items are counted from 1, so the one item here must be named as 1 when its value is refused.
  // For the other outcomes this test leaves the number unchecked.
  if (c.status == ReadOutcome::badValue) {
    EXPECT_EQ(outcome.item, 1);
  }
  EXPECT_EQ(value, c.value);
  // The flag must agree with the variable: a row that expects the marker expects an unassigned
  // item too, even where the status is ok, as for ",".
  EXPECT_EQ(items[0].assigned(), c.value != untouchedInteger);
}

// Short names keep a table row on one line. U stands where the integer item keeps its preset
// value, be it refused, null or past the end of the input.
constexpr auto ok = ReadOutcome::ok;
constexpr auto bad = ReadOutcome::badValue;
constexpr auto eof = ReadOutcome::endOfFile;
constexpr auto none = BadValueReason::none;
constexpr auto U = untouchedInteger;

// Reading stops as soon as the one item is served, so "42 abc" gives 42 and the letters are not
// looked at. A leading slash ends the read with ok, which is why a path such as "/data/pos.dat"
// assigns nothing and is no error. The empty text becomes 60 blanks and gives endOfFile, while ","
// and "2*" hold null values and give ok.
INSTANTIATE_TEST_SUITE_P(
    Examples, OneInteger,
    ::testing::Values(IntegerCase{"42", ok, none, 42}, IntegerCase{"  42   ", ok, none, 42},
                      IntegerCase{"42,7", ok, none, 42}, IntegerCase{"42 abc", ok, none, 42},
                      IntegerCase{"+5", ok, none, 5},
                      IntegerCase{"1.5", bad, BadValueReason::badInteger, U},
                      IntegerCase{"abc", bad, BadValueReason::badInteger, U},
                      IntegerCase{"", eof, none, U}, IntegerCase{"/data/pos.dat", ok, none, U},
                      IntegerCase{",", ok, none, U}, IntegerCase{"2*", ok, none, U},
                      IntegerCase{"2*5", ok, none, 5},
                      IntegerCase{"0*5", bad, BadValueReason::zeroRepeat, U}));

// Tab and carriage return part values like blanks. A sign must touch its digits, and a repeat
// count takes no sign, so "-2*5" is a bad integer and not a repeat. In "2*,7" the first of the two
// nulls uses up the only item, so the 7 is not reached.
INSTANTIATE_TEST_SUITE_P(Forms, OneInteger,
                         ::testing::Values(IntegerCase{"\t42\r", ok, none, 42},
                                           IntegerCase{"42/", ok, none, 42},
                                           IntegerCase{"-0", ok, none, 0},
                                           IntegerCase{"000000000000000000000042", ok, none, 42},
                                           IntegerCase{"12x", bad, BadValueReason::badInteger, U},
                                           IntegerCase{"+", bad, BadValueReason::badInteger, U},
                                           IntegerCase{"- 5", bad, BadValueReason::badInteger, U},
                                           IntegerCase{"1e3", bad, BadValueReason::badInteger, U},
                                           IntegerCase{"Inf", bad, BadValueReason::badInteger, U},
                                           IntegerCase{"-2*5", bad, BadValueReason::badInteger, U},
                                           IntegerCase{"2*1.5", bad, BadValueReason::badInteger, U},
                                           IntegerCase{"2*5x", bad, BadValueReason::badInteger, U},
                                           IntegerCase{"2**", bad, BadValueReason::badInteger, U},
                                           IntegerCase{"2*,7", ok, none, U},
                                           IntegerCase{"2*/", ok, none, U}));

// The largest magnitude is 2147483647 for both signs, so -2147483648 is refused although
// std::int32_t could hold it. The form is judged before the size: 23 nines followed by x are a bad
// integer, not an overflow. Repeat counts go up to 200000000, with leading zeros not counted, and
// a count beyond that is refused even when no value follows the star.
INSTANTIATE_TEST_SUITE_P(
    Limits, OneInteger,
    ::testing::Values(
        // The quick path takes one to eight digits; nine go the long way and
        // must read the same.
        IntegerCase{"99999999", ok, none, 99999999}, IntegerCase{"-12345678", ok, none, -12345678},
        IntegerCase{"123456789", ok, none, 123456789},
        IntegerCase{"-987654321", ok, none, -987654321},
        IntegerCase{"2147483647", ok, none, 2147483647},
        IntegerCase{"-2147483647", ok, none, -2147483647},
        IntegerCase{"2147483648", bad, BadValueReason::integerOverflow, U},
        IntegerCase{"-2147483648", bad, BadValueReason::integerOverflow, U},
        IntegerCase{"99999999999999999999999999999999999", bad, BadValueReason::integerOverflow, U},
        IntegerCase{"99999999999999999999999x", bad, BadValueReason::badInteger, U},
        IntegerCase{"1*-7", ok, none, -7}, IntegerCase{"00*5", bad, BadValueReason::zeroRepeat, U},
        IntegerCase{"200000000*7", ok, none, 7}, IntegerCase{"0000000200000000*7", ok, none, 7},
        IntegerCase{"200000001*7", bad, BadValueReason::repeatOverflow, U},
        IntegerCase{"99999999999999999999999999999999*7", bad, BadValueReason::repeatOverflow, U},
        IntegerCase{"2147483648*", bad, BadValueReason::repeatOverflow, U}));

// --- Two integers and seven reals (a position record). ---

struct PositionValues {
  // The values stand before items in the class because members are initialized in the order of
  // declaration and the items are bound to these variables.
  std::int32_t hours = untouchedInteger;
  std::int32_t minutes = untouchedInteger;
  std::array<double, 7> reals;
  std::array<ReadItem, 9> items;

  PositionValues()
      : items{ReadItem::integer(hours), ReadItem::integer(minutes), ReadItem::real(reals[0]),
              ReadItem::real(reals[1]), ReadItem::real(reals[2]),   ReadItem::real(reals[3]),
              ReadItem::real(reals[4]), ReadItem::real(reals[5]),   ReadItem::real(reals[6])} {
    // The items refer to the variables and hold no copies, so the reals can be filled after the
    // items were made. Without this line they would be read uninitialized by all().
    reals.fill(untouchedReal);
  }
  // A copy would carry items bound to the variables of the original, so a read through it would
  // change the wrong object.
  PositionValues(const PositionValues&) = delete;

  // The blanks that field() adds part the last value from the end of the record. The padded string
  // is a temporary that lives until the call has returned.
  ReadOutcome read(std::string_view text, std::size_t width = 128) {
    return FreeFormReader::readValues(field(text, width), items);
  }
  // The values as reals, untouched ones as untouchedReal, for one comparison.
  std::vector<double> all() const {
    // The integer marker -99 converts exactly to -99.0, so X in a table row fits an untouched hour
    // or minute as well as an untouched real.
    std::vector<double> values{double(hours), double(minutes)};
    values.insert(values.end(), reals.begin(), reals.end());
    return values;
  }
  std::vector<bool> assigned() const {
    std::vector<bool> flags;
    for (const ReadItem& item : items) flags.push_back(item.assigned());
    return flags;
  }
};

struct PositionCase {
  const char* text;
  ReadOutcome::Status status;
  BadValueReason reason;
  // The number of the refused item, counted from 1, or 0 when no value was refused, which includes
  // endOfFile.
  int item;
  std::vector<double> values;  // untouchedReal (-99) where the item keeps its value
};

void PrintTo(const PositionCase& c, std::ostream* out) { *out << '|' << c.text << '|'; }

class PositionRecord : public ::testing::TestWithParam<PositionCase> {};

// Reads the record and compares the nine values at once, so a row also shows what was stored
// before a refusal or the end of the input.
TEST_P(PositionRecord, ReadsTheNineValues) {
  const PositionCase& c = GetParam();
  PositionValues v;
  const ReadOutcome outcome = v.read(c.text);
  EXPECT_EQ(outcome.status, c.status);
  EXPECT_EQ(outcome.reason, c.reason);
  EXPECT_EQ(outcome.item, c.item);
  EXPECT_EQ(v.all(), c.values);
  std::vector<bool> expectedFlags;
  // The flags need no column of their own: {1, X, 3, ...} gives true, false, true, ... This works
  // because no row reads a real -99.
  for (double value : c.values) expectedFlags.push_back(value != untouchedReal);
  EXPECT_EQ(v.assigned(), expectedFlags);
}

constexpr double X = untouchedReal;

// With eight values the ninth item meets the end of the field: endOfFile, but the eight stay
// stored. A slash after them turns the same record into ok. In "3*5" the 5 is read as an integer
// for items 1 and 2, and its third copy is refused by the real item 3, although a plain 5 would be
// fine there.
INSTANTIATE_TEST_SUITE_P(
    Examples, PositionRecord,
    ::testing::Values(
        PositionCase{
            "12 00 03.216   123.456789   45.123456   0.000000   0.000000   123.456712   45.123501",
            ok,
            none,
            0,
            {12, 0, 3.216, 123.456789, 45.123456, 0, 0, 123.456712, 45.123501}},
        PositionCase{"1 2 3 4 5 6 7 8", eof, none, 0, {1, 2, 3, 4, 5, 6, 7, 8, X}},
        PositionCase{"1 2 3 4 5 6 7 8 /", ok, none, 0, {1, 2, 3, 4, 5, 6, 7, 8, X}},
        PositionCase{"1 2 3 4 5 6 7 8 9 10", ok, none, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        PositionCase{"1 2 3 4 5 6 7 8 9 garbage", ok, none, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        PositionCase{"3*5", bad, BadValueReason::integerForReal, 3, {5, 5, X, X, X, X, X, X, X}},
        PositionCase{"1\t2\t3\t4\t5\t6\t7\t8\t9", ok, none, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        PositionCase{"1,2,3,4,5,6,7,8,9", ok, none, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        PositionCase{"1 , 2 ,3, 4\r5 6 7 8 9", ok, none, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}));

// Blanks around a comma belong to it, so "1, ,3" has one null between 1 and 3. A comma at the end
// makes no null: "1 2 3," runs into endOfFile at item 4. In "1 2 3 4* 8 9" the nulls cover items 4
// to 7, and 8 and 9 land in items 8 and 9; a comma right after "4*" adds no further null. Copies
// beyond the last item are dropped, as in "99*1.5".
INSTANTIATE_TEST_SUITE_P(
    NullsAndRepeats, PositionRecord,
    ::testing::Values(
        PositionCase{"/", ok, none, 0, {X, X, X, X, X, X, X, X, X}},
        PositionCase{"1,,3,,,6,7,8,9", ok, none, 0, {1, X, 3, X, X, 6, 7, 8, 9}},
        PositionCase{"1, ,3 , ,5 6 7 8 9 10", ok, none, 0, {1, X, 3, X, 5, 6, 7, 8, 9}},
        PositionCase{"1,/ 3", ok, none, 0, {1, X, X, X, X, X, X, X, X}},
        PositionCase{"1 2 3,", eof, none, 0, {1, 2, 3, X, X, X, X, X, X}},
        PositionCase{"2*7 7*1.5", ok, none, 0, {7, 7, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5}},
        PositionCase{"2*7 99*1.5", ok, none, 0, {7, 7, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5}},
        PositionCase{"1 2 3 4* 8 9", ok, none, 0, {1, 2, 3, X, X, X, X, 8, 9}},
        PositionCase{"1 2 3 4*,8 9", ok, none, 0, {1, 2, 3, X, X, X, X, 8, 9}},
        PositionCase{"1 2 2*3 2*4/", ok, none, 0, {1, 2, 3, 3, 4, 4, X, X, X}},
        PositionCase{"9*", ok, none, 0, {X, X, X, X, X, X, X, X, X}},
        PositionCase{"1 2*3", bad, BadValueReason::integerForReal, 3, {1, 3, X, X, X, X, X, X, X}},
        PositionCase{
            "1 2 3 4 0*5", bad, BadValueReason::zeroRepeat, 5, {1, 2, 3, 4, X, X, X, X, X}},
        PositionCase{"1 2 3 200000001*5",
                     bad,
                     BadValueReason::repeatOverflow,
                     4,
                     {1, 2, 3, X, X, X, X, X, X}}));

// Values before the refused one stay stored, and the reading stops there. A colon parts nothing,
// so "12:00:03.216" is one bad integer for item 1 and does not yield 12.
INSTANTIATE_TEST_SUITE_P(
    BadValues, PositionRecord,
    ::testing::Values(
        PositionCase{"1 2 1.2.3", bad, BadValueReason::badReal, 3, {1, 2, X, X, X, X, X, X, X}},
        PositionCase{"1.5 2", bad, BadValueReason::badInteger, 1, {X, X, X, X, X, X, X, X, X}},
        PositionCase{"1 2 3 abc", bad, BadValueReason::badReal, 4, {1, 2, 3, X, X, X, X, X, X}},
        PositionCase{
            "1 2 3 4 Ix", bad, BadValueReason::badInfinity, 5, {1, 2, 3, 4, X, X, X, X, X}},
        PositionCase{
            "1 2 3 4 5 Nope", bad, BadValueReason::badNotANumber, 6, {1, 2, 3, 4, 5, X, X, X, X}},
        PositionCase{
            "1 2 3 4 5 6 7 8 9x", bad, BadValueReason::badReal, 9, {1, 2, 3, 4, 5, 6, 7, 8, X}},
        PositionCase{"12:00:03.216 1 2 3 4 5 6 7",
                     bad,
                     BadValueReason::badInteger,
                     1,
                     {X, X, X, X, X, X, X, X, X}}));

// A repeated real that reaches an integer item names the kinds the other way round.
TEST(FreeFormFieldRead, RepeatedRealIntoAnIntegerItem) {
  double first = untouchedReal;
  std::int32_t second = untouchedInteger;
  std::array items{ReadItem::real(first), ReadItem::integer(second)};
  // The first item is real, so the 5 is taken as a real for it and the second copy keeps that
  // kind, though the text has no decimal point.
  const ReadOutcome outcome = FreeFormReader::readValues("2*5", items);
  EXPECT_EQ(outcome.status, ReadOutcome::badValue);
  EXPECT_EQ(outcome.message(), "Read type REAL where INTEGER was expected for item 2");
  EXPECT_EQ(first, 5.0);
  EXPECT_EQ(second, untouchedInteger);
}

// Two leading commas are two null values, so the 5 goes to the third item. The presets differ from
// each other to show that each variable kept its own value.
TEST(FreeFormFieldRead, NullValuesLeaveTheFirstIntegersAlone) {
  std::array<std::int32_t, 3> v{7, 8, 9};
  std::array items{ReadItem::integer(v[0]), ReadItem::integer(v[1]), ReadItem::integer(v[2])};
  EXPECT_TRUE(FreeFormReader::readValues(field(",,5", 60), items).isOk());
  EXPECT_EQ(v, (std::array<std::int32_t, 3>{7, 8, 5}));
  EXPECT_FALSE(items[0].assigned());
  EXPECT_TRUE(items[2].assigned());
}

// A repeat belongs to one read: the next read of the same field starts afresh.
TEST(FreeFormFieldRead, RepeatDoesNotCarryOverToTheNextRead) {
  std::int32_t a = 0, b = 0;
  std::array first{ReadItem::integer(a)};
  ASSERT_TRUE(FreeFormReader::readValues("3*4 9", first).isOk());
  std::array second{ReadItem::integer(b)};
  ASSERT_TRUE(FreeFormReader::readValues("3*4 9", second).isOk());
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 4);
}

// The same empty text with an item to fill gives endOfFile. With no items nothing is sought, so
// the end of the text is not met.
TEST(FreeFormFieldRead, ReadWithNoItemsIsOk) {
  EXPECT_TRUE(FreeFormReader::readValues("", std::span<ReadItem>{}).isOk());
}

// Values are read from a window of characters where the record holds enough
// of them after the value's start, and by the general scanner near its end:
// a value must read the same wherever it stands.
template <class T>
void expectSameWhereverItStands(const char* text, T untouched, ReadItem (*makeItem)(T&)) {
  // The bare text, with nothing around it, sets the standard. That may be a refusal: then the
  // padded reads must refuse for the same reason and leave the preset value.
  T alone = untouched;
  std::array single{makeItem(alone)};
  const ReadOutcome expected = FreeFormReader::readValues(text, single);
  for (std::size_t before = 0; before < 3; ++before) {
    for (std::size_t after = 0; after < 24; ++after) {
      // Blanks in front move the start of the value and blanks behind move the end of the text
      // away from it: before = 1 and after = 2 turn "7" into " 7  ". Each text is tried in 3 * 24
      // = 72 such places.
      const std::string padded = std::string(before, ' ') + text + std::string(after, ' ');
      T value = untouched;
      std::array items{makeItem(value)};
      const ReadOutcome outcome = FreeFormReader::readValues(padded, items);
      EXPECT_EQ(outcome.status, expected.status) << '|' << padded << '|';
      EXPECT_EQ(outcome.reason, expected.reason) << '|' << padded << '|';
      // Comparing the bytes tells -0.0 from 0.0, which == would not, so "-0." must keep its sign
      // in each place.
      EXPECT_EQ(std::memcmp(&value, &alone, sizeof value), 0) << '|' << padded << '|';
    }
  }
}

// Each text is read both as an integer and as a real. "123.456789" is thus a refusal in one pass
// and a value in the other, and both results must hold wherever it stands.
TEST(FreeFormFieldRead, ValuesReadTheSameWhereverTheyStandInTheField) {
  const char* const texts[] = {"7",     "-12",      "123.456789",       "-0.5",  "-0.", ".5",
                               "1.5e3", "12345678", "-1234567.1234567", "1.2.3", "5x",  "3*2",
                               "-"};
  for (const char* text : texts) {
    expectSameWhereverItStands<std::int32_t>(text, untouchedInteger, ReadItem::integer);
    expectSameWhereverItStands<double>(text, untouchedReal, ReadItem::real);
  }
}

// --- Real forms, one real item. ---

struct RealCase {
  const char* text;
  BadValueReason reason;
  // Used only if reason is none; the refused rows put 0 here, while the test expects untouchedReal
  // in the variable.
  double value;
};

void PrintTo(const RealCase& c, std::ostream* out) { *out << '|' << c.text << '|'; }

class OneReal : public ::testing::TestWithParam<RealCase> {};

// Each text is read as it stands and inside a wide field, which takes the
// inline path for the common forms: both must give the same.
TEST_P(OneReal, ReadsOrRefuses) {
  const RealCase& c = GetParam();
  for (const std::string& text : {std::string(c.text), field(c.text, 60)}) {
    double value = untouchedReal;
    std::array items{ReadItem::real(value)};
    const ReadOutcome outcome = FreeFormReader::readValues(text, items);
    EXPECT_EQ(outcome.reason, c.reason);
    if (c.reason != BadValueReason::none) {
      EXPECT_EQ(outcome.status, ReadOutcome::badValue);
      EXPECT_EQ(value, untouchedReal);
    } else if (std::isnan(c.value)) {
      // NaN equals nothing, itself included, so it is tested by kind. Its sign and payload bits
      // are left open, which lets "-nan" and "NAN(7fF8a)" share one expected value.
      EXPECT_TRUE(std::isnan(value)) << value;
    } else {
      // Bit for bit, so that the sign of a zero counts.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(c.value))
          << value << " for |" << text << "|";
    }
  }
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// An exponent may follow e, d or just its sign: "1.5-3" is 1.5 times 10 to the -3, or 0.0015.
// Digits may be absent on one side of the point, and "-0" keeps its minus as -0.0. Several rows
// have seven, eight or nine digits on a side, and they must come out as the double nearest to the
// text, just as the literals do.
INSTANTIATE_TEST_SUITE_P(
    Decimals, OneReal,
    ::testing::Values(
        RealCase{"1.5", none, 1.5}, RealCase{"+1.5", none, 1.5}, RealCase{"-.5", none, -0.5},
        RealCase{"5.", none, 5.0}, RealCase{"42", none, 42.0}, RealCase{"1.5-3", none, 0.0015},
        RealCase{"1.5+3", none, 1500.0}, RealCase{"1d3", none, 1000.0},
        RealCase{"1D-3", none, 0.001}, RealCase{"1.5E+3", none, 1500.0},
        RealCase{"-2.5e-1", none, -0.25}, RealCase{".5e1", none, 5.0}, RealCase{"5.d0", none, 5.0},
        RealCase{"-0", none, -0.0}, RealCase{"-0.000e5", none, -0.0}, RealCase{"0.1", none, 0.1},
        RealCase{"-0.", none, -0.0}, RealCase{"-.0", none, -0.0},
        RealCase{"1234567.7654321", none, 1234567.7654321},
        RealCase{"12345678.5", none, 12345678.5}, RealCase{"0.12345678", none, 0.12345678},
        RealCase{"-9999999.9999999", none, -9999999.9999999},
        RealCase{"99999999", none, 99999999.0}, RealCase{"123456789.5", none, 123456789.5},
        RealCase{"0.123456789", none, 0.123456789}, RealCase{"-987654321", none, -987654321.0},
        RealCase{"123456789012345678901234567890", none, 123456789012345678901234567890.0},
        RealCase{"0.000000000000000000000000000001234", none, 1.234e-30},
        RealCase{"1e0000000000000000000000000000005", none, 1e5}));

// Too large a real is no error, unlike too large an integer: it becomes infinity with its sign,
// and too small a one becomes a zero with its sign, so "-1-400" gives -0.0. The two rows near
// 2.47e-324 lie on either side of half the smallest subnormal, 4.94e-324: the upper rounds up to
// it, the lower to 0.
INSTANTIATE_TEST_SUITE_P(
    Limits, OneReal,
    ::testing::Values(RealCase{"1.7976931348623157e308", none, 1.7976931348623157e308},
                      RealCase{"1.7976931348623159e308", none, inf}, RealCase{"1e400", none, inf},
                      RealCase{"-1d99999999999999999999", none, -inf},
                      RealCase{"1e-400", none, 0.0}, RealCase{"-1-400", none, -0.0},
                      RealCase{"0e99999999999", none, 0.0},
                      RealCase{"4.9406564584124654e-324", none, 4.9406564584124654e-324},
                      RealCase{"2.4703282292062328e-324", none, 4.9406564584124654e-324},
                      RealCase{"2.4703282292062327e-324", none, 0.0},
                      RealCase{"2.2250738585072011e-308", none, 2.2250738585072011e-308}));

// Case does not matter and a sign may stand in front. NaN may carry hexadecimal digits in
// parentheses, or none between them. A comma or slash ends the word as it ends a number.
INSTANTIATE_TEST_SUITE_P(Words, OneReal,
                         ::testing::Values(RealCase{"Inf", none, inf}, RealCase{"inf", none, inf},
                                           RealCase{"-INF", none, -inf},
                                           RealCase{"+Infinity", none, inf},
                                           RealCase{"-iNfInItY,", none, -inf},
                                           RealCase{"NaN", none, nan}, RealCase{"-nan", none, nan},
                                           RealCase{"NAN(7fF8a)", none, nan},
                                           RealCase{"nan()/", none, nan}));

// The reason depends on where a word goes wrong. Within the first three letters it is badInfinity
// or badNotANumber, as for "In" and "Nab"; once Inf or NaN is complete, a wrong rest is badReal,
// as for "Infx" and "NaN(xyz)". For numbers, the mantissa and a begun exponent each need a digit,
// so "-.e5" and "1e+" are refused.
INSTANTIATE_TEST_SUITE_P(
    Refused, OneReal,
    ::testing::Values(
        RealCase{"Ix", BadValueReason::badInfinity, 0},
        RealCase{"In", BadValueReason::badInfinity, 0},
        RealCase{"-i", BadValueReason::badInfinity, 0},
        RealCase{"N", BadValueReason::badNotANumber, 0},
        RealCase{"Nab", BadValueReason::badNotANumber, 0},
        RealCase{"Infx", BadValueReason::badReal, 0},
        RealCase{"Infinit", BadValueReason::badReal, 0},
        RealCase{"Infinityy", BadValueReason::badReal, 0},
        RealCase{"NaN(xyz)", BadValueReason::badReal, 0},
        RealCase{"NaN(12", BadValueReason::badReal, 0},
        RealCase{"NaNa", BadValueReason::badReal, 0}, RealCase{".", BadValueReason::badReal, 0},
        RealCase{"+", BadValueReason::badReal, 0}, RealCase{"-.e5", BadValueReason::badReal, 0},
        RealCase{"e5", BadValueReason::badReal, 0}, RealCase{"1e", BadValueReason::badReal, 0},
        RealCase{"1e+", BadValueReason::badReal, 0}, RealCase{"1+", BadValueReason::badReal, 0},
        RealCase{"1e5.0", BadValueReason::badReal, 0},
        RealCase{"1.2.3", BadValueReason::badReal, 0}, RealCase{"1q3", BadValueReason::badReal, 0},
        RealCase{"1.5x", BadValueReason::badReal, 0}, RealCase{"1e+-3", BadValueReason::badReal, 0},
        RealCase{"1-+3", BadValueReason::badReal, 0},
        RealCase{"2*1.5.", BadValueReason::badReal, 0},
        RealCase{"0*1.5", BadValueReason::zeroRepeat, 0}, RealCase{"-", BadValueReason::badReal, 0},
        RealCase{"-.", BadValueReason::badReal, 0}, RealCase{"1.5.", BadValueReason::badReal, 0},
        RealCase{"1234567.1234567.", BadValueReason::badReal, 0},
        RealCase{"12:00", BadValueReason::badReal, 0}, RealCase{"--1", BadValueReason::badReal, 0},
        // A vertical tab differs from "+" in the case bit only.
        RealCase{"5\v3", BadValueReason::badReal, 0},
        RealCase{"180.0\v00000", BadValueReason::badReal, 0}));

}  // namespace
}  // namespace probe
