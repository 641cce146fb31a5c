#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "log/RecordShape.h"
#include "log/StampCleaning.h"
#include "text/reading/FreeFormReader.h"
#include "text/reading/ListChars.h"

namespace probe {
namespace {

// The long way of the log reader: the cleaned record, padded with blanks,
// read under the free-form rules.
bool readTheLongWay(std::string_view line, RecordValues& values) {
  std::string record;
  clean(line, record);
  record.append(24, ' ');
  std::array<ReadItem, 9> items{ReadItem::integer(values.hours), ReadItem::integer(values.minutes),
                                ReadItem::real(values.reals[0]), ReadItem::real(values.reals[1]),
                                ReadItem::real(values.reals[2]), ReadItem::real(values.reals[3]),
                                ReadItem::real(values.reals[4]), ReadItem::real(values.reals[5]),
                                ReadItem::real(values.reals[6])};
  if (!FreeFormReader::readValues(record, items).isOk()) return false;
  for (const ReadItem& item : items) {
    if (!item.assigned()) return false;
  }
  return true;
}

// The line as the line input hands it on: followed by characters that belong
// to no line, here digits and blanks that must not be taken for its own.
std::string withReadAhead(const std::string& line, std::mt19937& random) {
  std::string buffer = line;
  for (std::size_t i = 0; i < RecordShape::readAhead; ++i)
    buffer += "0123456789 .-\n"[random() % 14];
  return buffer;
}

// As the log reader reads a line: with the shape of the line before, or else
// with the line's own.
bool readPlainly(RecordShape& shape, const std::string& line, RecordValues& values,
                 std::mt19937& random) {
  const std::string buffer = withReadAhead(line, random);
  const std::string_view view(buffer.data(), line.size());
  if (!shape.fits(view) && !shape.take(view)) return false;
  shape.read(view, values);
  return true;
}

bool readPlainly(const std::string& line, RecordValues& values, std::mt19937& random) {
  RecordShape shape;
  return readPlainly(shape, line, values, random);
}

bool sameBits(const RecordValues& a, const RecordValues& b) {
  if (a.hours != b.hours || a.minutes != b.minutes) return false;
  for (std::size_t k = 0; k < a.reals.size(); ++k) {
    if (std::bit_cast<std::uint64_t>(a.reals[k]) != std::bit_cast<std::uint64_t>(b.reals[k]))
      return false;
  }
  return true;
}

RecordValues leftOver() {
  RecordValues v;
  v.hours = -7;
  v.minutes = -8;
  v.reals.fill(-99.5);
  return v;
}

TEST(RecordShape, ReadsATypicalLogLine) {
  std::mt19937 random(1);
  RecordValues v;
  ASSERT_TRUE(readPlainly(
      "2024-03-14T12:07:09.048  225.000067  30.000033  0.028622  0  224.999935  -29.999947", v,
      random));
  EXPECT_EQ(v.hours, 12);
  EXPECT_EQ(v.minutes, 7);
  EXPECT_EQ(v.reals[0], 9.048);
  EXPECT_EQ(v.reals[1], 225.000067);
  EXPECT_EQ(v.reals[2], 30.000033);
  EXPECT_EQ(v.reals[3], 0.028622);
  EXPECT_EQ(v.reals[4], 0.0);
  EXPECT_EQ(v.reals[5], 224.999935);
  EXPECT_EQ(v.reals[6], -29.999947);
  ASSERT_TRUE(readPlainly("23:59:59.952 1 2 3 4 5 6 and more", v, random));
  EXPECT_EQ(v.hours, 23);
  EXPECT_EQ(v.reals[6], 6.0);
}

// These read the long way; the plain reading must leave them alone.
TEST(RecordShape, LeavesOtherShapesToTheLongWay) {
  std::mt19937 random(2);
  for (const char* line : {
           "2024-03-14T12:00:03.2164 100.0 45.0 0 0 100.0 45.0",  // character 24 is dropped
           "2024-03-14T12:00:03.216 100.0 45.0 0 0 100.0 45.0",   // one blank only at 24
           "12:00:03.216 100.0 45.0 0 0 100.0                                                      "
           "                                                    45.0",  // past character 128
           "12:00:03.216,100.0 45.0 0 0 100.0 45.0",                    // a comma
           "12:00:03.216 100.0\t45.0 0 0 100.0 45.0",                   // a tab
           "12:00:03.216 100.0 45.0 0 0 100.0 4.5e1",                   // an exponent
           "12:00:03.216 100.0 45.0 0 0 100.0 / 45.0",                  // a slash
           "12:00:03.216 100.0 45.0 2*0 100.0 45.0",                    // a repeat
           "12:00:03.216 100.0 45.0 0 0 100.0",                         // too few values
           "12:00:03.216 100.0 45.0 0 0 100.0 123456789.0",             // nine whole digits
           "12:00:03.216 100.0 45.0 0 0 100.0 1234567.123456789",       // nine decimals
           "12:00:03.216 100.0 45.0 0 0 100.0 12345678.12345678",       // sixteen digits
           "12:00:03.216 100.0 45.0 0 0 100.0 -",                       // no digit
           "12:00:03.216 100.0 45.0 0 0 100.0 1.2.3",                   // two points
           "12:00:03.216 100.0 45.0 0 0 100.0 4-5",                     // a minus inside
           "1:00:03.216 100.0 45.0 0 0 100.0 45.0",                     // one digit of hours
           "12:0",
           "",
       }) {
    RecordValues v = leftOver();
    EXPECT_FALSE(readPlainly(line, v, random)) << line;
    EXPECT_TRUE(sameBits(v, leftOver())) << line;
  }
}

// A value as a log may write it, or almost.
std::string randomValue(std::mt19937& random) {
  std::string text;
  if (random() % 3 == 0) text += '-';
  const unsigned whole = random() % 10;
  const unsigned fraction = random() % 10;
  for (unsigned i = 0; i < whole; ++i) text += static_cast<char>('0' + random() % 10);
  if (random() % 8 != 0) text += '.';
  for (unsigned i = 0; i < fraction; ++i) text += static_cast<char>('0' + random() % 10);
  if (random() % 40 == 0) text += "e-3";
  return text;
}

std::string randomLine(std::mt19937& random) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%02u:%02u:%02u.%03u", static_cast<unsigned>(random() % 24),
                static_cast<unsigned>(random() % 60), static_cast<unsigned>(random() % 60),
                static_cast<unsigned>(random() % 1000));
  std::string line = random() % 2 == 0 ? std::string("2024-03-14T") + stamp : std::string(stamp);
  if (random() % 10 == 0) line += static_cast<char>('0' + random() % 10);  // a fourth decimal
  const unsigned values = 5 + random() % 4;
  for (unsigned k = 0; k < values; ++k) {
    line.append(1 + random() % (random() % 10 == 0 ? 40 : 3), ' ');
    line += randomValue(random);
  }
  if (random() % 4 == 0) line += "  trailing words, 1/2";
  // Now and then one character becomes something else.
  if (random() % 5 == 0 && !line.empty())
    line[random() % line.size()] = ",/\t*:+eD x0"[random() % 11];
  return line;
}

// Random lines through both ways: where the plain reading takes a line, the
// long way must take it too and give the same values to the bit.
TEST(RecordShape, AgreesWithTheLongWayOnRandomLines) {
  std::mt19937 random(3);
  int plain = 0;
  const int lines = 200000;
  for (int i = 0; i < lines; ++i) {
    const std::string line = randomLine(random);
    RecordValues quick = leftOver();
    if (!readPlainly(line, quick, random)) {
      EXPECT_TRUE(sameBits(quick, leftOver())) << line;
      continue;
    }
    ++plain;
    RecordValues slow = leftOver();
    ASSERT_TRUE(readTheLongWay(line, slow)) << line;
    ASSERT_TRUE(sameBits(quick, slow)) << line;
  }
  // The comparison means something only when many lines take the plain way.
  EXPECT_GT(plain, lines / 20);
}

// Lines of a real log, generated as the example generator writes them: the
// shape of one line fits nearly all the next ones.
TEST(RecordShape, ReadsATypicalLogLineAfterLine) {
  std::mt19937 random(4);
  std::uniform_real_distribution<double> azimuth(0.0, 360.0), elevation(2.0, 89.0),
      tiny(-0.001, 0.001);
  RecordShape shape;
  int fitted = 0;
  const int lines = 100000;
  char text[160];
  double az = 100.0, el = 30.0;
  for (int i = 0; i < lines; ++i) {
    const unsigned ms = static_cast<unsigned>(i) * 48u;
    if (i % 250 == 0) az = azimuth(random), el = elevation(random);
    std::snprintf(text, sizeof text,
                  "2024-03-14T%02u:%02u:%06.3f  %.6f  %.6f  %.6f  %u  %.6f  %.6f",
                  ms / 3600000 % 24, ms / 60000 % 60, ms % 60000 / 1000.0, az + tiny(random),
                  el + tiny(random), 0.0286 + tiny(random) / 10, i % 2u, az + tiny(random),
                  el + tiny(random));
    const std::string buffer = withReadAhead(text, random);
    const std::string_view line(buffer.data(), std::strlen(text));
    if (shape.fits(line)) {
      ++fitted;
    } else {
      ASSERT_TRUE(shape.take(line)) << line;
    }
    RecordValues quick, slow;
    shape.read(line, quick);
    ASSERT_TRUE(readTheLongWay(line, slow)) << line;
    ASSERT_TRUE(sameBits(quick, slow)) << line;
  }
  EXPECT_GT(fitted, lines * 9 / 10);
}

TEST(RecordShape, HandsOnOnlyTheWantedReals) {
  std::mt19937 random(8);
  RecordShape shape(0b1100111);
  for (int i = 0; i < 20000; ++i) {
    const std::string line = randomLine(random);
    const std::string buffer = withReadAhead(line, random);
    const std::string_view view(buffer.data(), line.size());
    if (!shape.fits(view) && !shape.take(view)) continue;
    RecordValues quick = leftOver(), slow = leftOver();
    shape.read(view, quick);
    ASSERT_TRUE(readTheLongWay(line, slow)) << line;
    slow.reals[3] = slow.reals[4] = leftOver().reals[3];
    ASSERT_TRUE(sameBits(quick, slow)) << line;
  }
}

TEST(RecordShape, FitsOnlyLinesWithTheSameCharactersBesideTheDigits) {
  std::mt19937 random(9);
  // Each line with its read-ahead, as the line input hands it on.
  auto withRoom = [&](const char* line) { return withReadAhead(line, random); };
  auto view = [](const std::string& buffer, const char* line) {
    return std::string_view(buffer.data(), std::strlen(line));
  };
  RecordShape shape;
  const char* const taken =
      "2024-03-14T12:00:00.048  225.000067  30.000033  0.028622  0  224.999935  29.999947";
  const std::string takenBuffer = withRoom(taken);
  ASSERT_TRUE(shape.take(view(takenBuffer, taken)));
  auto fits = [&](const char* line) {
    const std::string buffer = withRoom(line);
    return shape.fits(view(buffer, line));
  };
  EXPECT_TRUE(
      fits("2024-03-15T23:59:59.999  999.999999  99.999999  9.999999  9  999.999999  99.999999"));
  EXPECT_TRUE(
      fits("2024-03-14T12:00:00.048  225.000067  30.000033  0.028622  0  224.999935  29.999947 x"));
  EXPECT_FALSE(
      fits("2024-03-14T12:00:00.048  225.000067  30.000033  0.028622  0  224.999935  29.999947x"));
  EXPECT_FALSE(
      fits("2024-03-14T12:00:00.048  225.000067  30.000033  0.028622  0  224.999935  29.99994"));
  EXPECT_FALSE(
      fits("2024-03-14T12:00:00.048  225.000067  30.000033 -0.028622  0  224.999935  29.999947"));
  EXPECT_FALSE(
      fits("2024-03-14T12:00:00.048  225.000067  30.000033  0.028622  0  224.999935  29,999947"));
  EXPECT_FALSE(
      fits("2024-03-14 12:00:00.048  225.000067  30.000033  0.028622  0  224.999935  29.999947"));
  EXPECT_FALSE(fits("12:00:00.048  225.000067  30.000033  0.028622  0  224.999935  29.999947"));
  const std::string other = withRoom("12:00:00.048 1 2 3 4 5 6");
  EXPECT_FALSE(RecordShape().fits(std::string_view(other.data(), 24)));
}

// Lines that differ from the line before in a few characters, as a log's
// lines do: wherever the shape of the line before fits, or the line's own
// is taken, the values must be those of the long way.
TEST(RecordShape, AgreesWithTheLongWayOnLinesLikeTheLineBefore) {
  std::mt19937 random(5);
  RecordShape shape;
  int plain = 0, fitted = 0;
  const int lines = 200000;
  std::string line;
  for (int i = 0; i < lines; ++i) {
    if (i % 50 == 0) {
      do line = randomLine(random);
      while (!shape.take(withReadAhead(line, random)));
    }
    std::string next = line;
    for (unsigned changes = random() % 4; changes > 0; --changes) {
      char& c = next[random() % next.size()];
      if (isDecimalDigit(c) || random() % 8 == 0) c = "0123456789 .-,:/\tTe"[random() % 20];
    }
    const std::string buffer = withReadAhead(next, random);
    const std::string_view view(buffer.data(), next.size());
    const bool fits = shape.fits(view);
    if (!fits && !shape.take(view)) continue;
    ++plain;
    fitted += fits;
    RecordValues quick, slow;
    shape.read(view, quick);
    ASSERT_TRUE(readTheLongWay(next, slow)) << next;
    ASSERT_TRUE(sameBits(quick, slow)) << next;
  }
  EXPECT_GT(fitted, lines / 4);
  EXPECT_GT(plain - fitted, lines / 50);
}

}  // namespace
}  // namespace probe
