/*
 * Writes small files, opens them as LineInput and checks how reads of values, whole lines and
 * skipped records move through the records. The position belongs to the open file, so successive
 * calls on one file take successive records, and a test's order of calls is part of what it
 * checks. FileWith owns the file and Integers holds three items with their variables. A new
 * Integers is used for each read, so values left from an earlier one cannot hide a miss.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "support/TempDir.h"
#include "text/files/Files.h"
#include "text/reading/FreeFormReader.h"

namespace probe {
namespace {

using testing::TempDir;
using testing::writeFile;

// A temporary file with the given content, open for reading.
class FileWith {
 public:
  // The file has to be written before it is opened, so the opening stands in the body and not in
  // the initializer list.
  explicit FileWith(const std::string& content) {
    writeFile(dir_.file("input"), content);
    input_ = openForReading(dir_.file("input"), 10);
  }
  // Runs before the members are destroyed, so the input is closed while its directory object still
  // exists.
  ~FileWith() { input_->close(); }
  LineInput& input() { return *input_; }

 private:
  // Declared before input_, so it is destroyed after it.
  TempDir dir_;
  std::unique_ptr<LineInput> input_;
};

struct Integers {
  // The preset -1 shows an item that got no value; no file here holds a -1. The array precedes
  // items, which are bound to its elements.
  std::array<std::int32_t, 3> values{-1, -1, -1};
  std::array<ReadItem, 3> items{ReadItem::integer(values[0]), ReadItem::integer(values[1]),
                                ReadItem::integer(values[2])};
  Integers() = default;
  // The items of a copy would still write into the original's values.
  Integers(const Integers&) = delete;

  ReadOutcome readFrom(LineInput& file) { return FreeFormReader::readValues(file, items); }
};

// The 4 is dropped with the rest of its record, so the second read starts at 5. The fourth read
// finds no record and must leave its items unassigned.
TEST(FreeFormFileRead, EachReadTakesTheNextRecordAndIgnoresItsRest) {
  FileWith file("1 2 3 4\n5,6,7/\n8 9 10\n");
  Integers first, second, third, fourth;
  ASSERT_TRUE(first.readFrom(file.input()).isOk());
  ASSERT_TRUE(second.readFrom(file.input()).isOk());
  ASSERT_TRUE(third.readFrom(file.input()).isOk());
  EXPECT_EQ(first.values, (std::array<std::int32_t, 3>{1, 2, 3}));
  EXPECT_EQ(second.values, (std::array<std::int32_t, 3>{5, 6, 7}));
  EXPECT_EQ(third.values, (std::array<std::int32_t, 3>{8, 9, 10}));
  EXPECT_EQ(fourth.readFrom(file.input()).status, ReadOutcome::endOfFile);
  EXPECT_FALSE(fourth.items[0].assigned());
}

// The line end counts as a blank: a read goes on with later records while items are left.
TEST(FreeFormFileRead, ValuesContinueOnTheNextRecords) {
  // The 1 comes from the first record, the empty one counts as blank, the 2 from the third and the
  // 3 from the fourth. The comma before the line end adds no null ahead of the 3. The unused 4
  // goes with its record, so the next line is "next".
  FileWith file("1\n\n  2,\n\t3 4\nnext\n");
  Integers values;
  ASSERT_TRUE(values.readFrom(file.input()).isOk());
  EXPECT_EQ(values.values, (std::array<std::int32_t, 3>{1, 2, 3}));
  std::string line;
  ASSERT_TRUE(FreeFormReader::readLine(file.input(), line, std::string::npos).isOk());
  EXPECT_EQ(line, "next");
}

// The two nulls of "2*" fill items 1 and 2, and the 7 on the next record goes to item 3. In the
// second read the slash ends the input for the items, so the 9 is not fetched to fill them.
TEST(FreeFormFileRead, NullRepeatAndSlashAcrossRecords) {
  FileWith file("2*\n7\n1 /\n9\n");
  Integers first, second;
  ASSERT_TRUE(first.readFrom(file.input()).isOk());
  EXPECT_EQ(first.values, (std::array<std::int32_t, 3>{-1, -1, 7}));
  ASSERT_TRUE(second.readFrom(file.input()).isOk());
  EXPECT_EQ(second.values, (std::array<std::int32_t, 3>{1, -1, -1}));
}

TEST(FreeFormFileRead, EndOfFileBeforeTheLastItemKeepsTheValuesRead) {
  FileWith file("1\n2");  // the last line has no line end and still counts
  Integers values;
  EXPECT_EQ(values.readFrom(file.input()).status, ReadOutcome::endOfFile);
  EXPECT_EQ(values.values, (std::array<std::int32_t, 3>{1, 2, -1}));
  EXPECT_TRUE(values.items[1].assigned());
}

// The end of the file matters while items are still open. Here the last value ends with the file
// and serves the last item, so the read is ok.
TEST(FreeFormFileRead, UnterminatedLastRecordIsRead) {
  FileWith file("4 5 6");
  Integers values;
  EXPECT_TRUE(values.readFrom(file.input()).isOk());
  EXPECT_EQ(values.values, (std::array<std::int32_t, 3>{4, 5, 6}));
}

TEST(FreeFormFileRead, EmptyFileAndBadValue) {
  FileWith empty("");
  Integers none;
  EXPECT_EQ(none.readFrom(empty.input()).status, ReadOutcome::endOfFile);

  FileWith bad("1 x 3\n4 5 6\n");
  Integers first, second;
  // The read stops at x, so item 3 stays at -1 although a valid 3 follows it.
  const ReadOutcome outcome = first.readFrom(bad.input());
  EXPECT_EQ(outcome.message(), "Bad integer for item 2 in list input");
  EXPECT_EQ(first.values, (std::array<std::int32_t, 3>{1, -1, -1}));
  ASSERT_TRUE(second.readFrom(bad.input()).isOk());  // the bad record is used up
  EXPECT_EQ(second.values, (std::array<std::int32_t, 3>{4, 5, 6}));
}

TEST(FreeFormFileRead, VeryLongRecordAndHugeToken) {
  // A megabyte of blanks before the values, and a value of 5000 digits.
  const std::string huge = "1" + std::string(5000, '0');
  // The value is 10 to the 5000 times 10 to the -5000, which is 1. The digits alone would overflow
  // a double, so the exponent has to be counted in before the conversion.
  FileWith file(std::string(1 << 20, ' ') + "7 " + huge + "e-5000 0.5\n");
  std::int32_t whole = 0;
  double big = 0.0, half = 0.0;
  std::array items{ReadItem::integer(whole), ReadItem::real(big), ReadItem::real(half)};
  ASSERT_TRUE(FreeFormReader::readValues(file.input(), items).isOk());
  EXPECT_EQ(whole, 7);
  EXPECT_EQ(big, 1.0);
  EXPECT_EQ(half, 0.5);
}

// Lines longer than the file's block come in pieces; every read takes the
// line whole all the same.
TEST(FreeFormFileRead, LinesLongerThanABlock) {
  // Three blocks of filler make each line span several blocks, wherever it starts. The reads must
  // drop the rest of a line, find the 9 beyond a long run of blanks and join a long name, and each
  // must leave the file at the start of the next line.
  const std::size_t longer = 3 * LineInput::blockSize;
  const std::string name = "/data/" + std::string(longer, 'n');
  FileWith file(std::string(longer, 'h') + "\n" + "12345" + std::string(longer, 'f') + "\r\n" +
                "7 8" + std::string(longer, ' ') + "9\n" + name + "\n" + std::string(longer, 'l'));
  EXPECT_TRUE(FreeFormReader::skipRecord(file.input()).isOk());
  std::string field;
  ASSERT_TRUE(FreeFormReader::readLine(file.input(), field, 5).isOk());
  EXPECT_EQ(field, "12345");
  Integers values;
  ASSERT_TRUE(values.readFrom(file.input()).isOk());
  EXPECT_EQ(values.values, (std::array<std::int32_t, 3>{7, 8, 9}));
  ASSERT_TRUE(FreeFormReader::readLine(file.input(), field, std::string::npos).isOk());
  EXPECT_EQ(field, name);
  EXPECT_EQ(FreeFormReader::skipRecord(file.input()).status, ReadOutcome::endOfFile);
}

// The text is not parsed, so the slash and comma have no effect, and an empty line counts as a
// record.
TEST(SkipRecord, ConsumesOneRecordWhateverItHolds) {
  FileWith file("header 1 x/,\n\nrecord\n");
  EXPECT_TRUE(FreeFormReader::skipRecord(file.input()).isOk());
  EXPECT_TRUE(FreeFormReader::skipRecord(file.input()).isOk());  // the empty line
  std::string line;
  ASSERT_TRUE(FreeFormReader::readLine(file.input(), line, 6).isOk());
  EXPECT_EQ(line, "record");
  EXPECT_EQ(FreeFormReader::skipRecord(file.input()).status, ReadOutcome::endOfFile);
}

// Skipping asks for a line end: "header 2" has characters but none after them, so the result is
// endOfFile. Reading values from such a last line works.
TEST(SkipRecord, LastLineWithoutLineEndIsEndOfFile) {
  FileWith file("header 1\nheader 2");
  EXPECT_TRUE(FreeFormReader::skipRecord(file.input()).isOk());
  EXPECT_EQ(FreeFormReader::skipRecord(file.input()).status, ReadOutcome::endOfFile);
}

// The width cuts and fills: 128 of the 200 x are kept and the other 72 dropped with the line,
// while "short" gets 123 blanks. A carriage return just before the line end is removed, so "\r\n"
// reads as an empty line, but one inside a line stays. With npos the line comes as it is, without
// filling.
TEST(ReadLine, FillsTheFieldToItsWidth) {
  const std::string longLine(200, 'x');
  FileWith file(longLine + "\nshort\n\r\nwith cr\r\nin\rside\ttab\n");
  std::string field;
  const std::size_t width = 128;
  ASSERT_TRUE(FreeFormReader::readLine(file.input(), field, width).isOk());
  EXPECT_EQ(field, longLine.substr(0, 128));
  ASSERT_TRUE(FreeFormReader::readLine(file.input(), field, width).isOk());
  EXPECT_EQ(field, "short" + std::string(123, ' '));
  ASSERT_TRUE(FreeFormReader::readLine(file.input(), field, width).isOk());
  EXPECT_EQ(field, std::string(128, ' '));
  ASSERT_TRUE(FreeFormReader::readLine(file.input(), field, 7).isOk());
  EXPECT_EQ(field, "with cr");
  ASSERT_TRUE(FreeFormReader::readLine(file.input(), field, std::string::npos).isOk());
  EXPECT_EQ(field, "in\rside\ttab");
}

// Width 1 keeps the "o" of "only". The failed read must not blank the field to its width of 4, so
// a caller still has the former text.
TEST(ReadLine, EndOfSourceLeavesTheFieldUnchanged) {
  FileWith file("only\n");
  std::string field = "old";
  ASSERT_TRUE(FreeFormReader::readLine(file.input(), field, 1).isOk());
  EXPECT_EQ(field, "o");
  EXPECT_EQ(FreeFormReader::readLine(file.input(), field, 4).status, ReadOutcome::endOfFile);
  EXPECT_EQ(field, "o");
}

}  // namespace
}  // namespace probe
