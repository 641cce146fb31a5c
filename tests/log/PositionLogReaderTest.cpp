/*
 * Writes small position logs to a temporary directory and checks what the reader makes of them.
 * The calls go in a fixed order: open passes over the two header lines, readReference takes the
 * first readable record, next gives the later ones until it returns false, and close ends the
 * reading. Most tests go through readAll, which runs that sequence and keeps the reference apart
 * from the samples. The reader carries state from record to record, namely the day count and the
 * last value of each place, so the order of the lines in a test log matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "log/PositionLogReader.h"
#include "support/TempDir.h"

namespace probe {
namespace {

using testing::TempDir;
using testing::writeFile;

constexpr const char* header = "Position log of a test\nDate Time CmdAz CmdEl X Y ActAz ActEl\n";

struct ReadLog {
  PositionSample reference;
  std::vector<PositionSample> samples;
};

// A log without a readable record leaves the reference at its defaults and the samples empty.
ReadLog readAll(const std::string& content) {
  TempDir dir;
  writeFile(dir.file("position.dat"), content);
  PositionLogReader reader;
  reader.open(dir.file("position.dat"));
  ReadLog log;
  if (reader.readReference(log.reference)) {
    PositionSample s;
    while (reader.next(s)) log.samples.push_back(s);
  }
  reader.close();
  return log;
}

// The reference's time is not among these; tests that need it look at log.reference.
std::vector<double> timesOf(const ReadLog& log) {
  std::vector<double> times;
  for (const auto& s : log.samples) times.push_back(s.timeOfDay);
  return times;
}

TEST(PositionLogReader, BothStampFormsGiveTimeOfDayAndPositions) {
  const ReadLog log = readAll(std::string(header) +
                              "2026-03-14T12:00:03.2164 100.0 45.0 0 0 100.0 45.0\n"
                              "12:00:03.264 100.5 59.75 0 0 100.25 60\n");
  // 12 * 3600 + 3.216: the fourth decimal of the dated stamp, 3.2164, is dropped and not rounded
  // into the time.
  EXPECT_EQ(log.reference.timeOfDay, 43203.216);
  EXPECT_EQ(log.reference.commandedAz, 100.0);
  EXPECT_EQ(log.reference.commandedEl, 45.0);
  ASSERT_EQ(log.samples.size(), 1u);
  const PositionSample& s = log.samples[0];
  EXPECT_EQ(s.timeOfDay, 43200.0 + 3.264);
  EXPECT_EQ(s.commandedAz, 100.5);
  EXPECT_EQ(s.actualEl, 60.0);
  // Worked by hand: actual minus commanded, the azimuth on the sky at an
  // elevation of 60 degrees (cos 60 = 1/2): -0.25 * 3600 / 2 = -450 arcsec;
  // 0.25 * 3600 = 900 arcsec in elevation; together 450 * sqrt(5).
  EXPECT_NEAR(s.azOffset, -450.0, 1e-9);
  EXPECT_NEAR(s.elOffset, 900.0, 1e-9);
  EXPECT_NEAR(s.totalOffset, 1006.2305898749054, 1e-9);
  // The cosine is of the actual elevation, 60 degrees; the commanded 59.75 would give about
  // 0.5038.
  EXPECT_NEAR(s.cosActualEl, 0.5, 1e-15);
}

TEST(PositionLogReader, AzimuthDifferencesAreNotReducedModulo360) {
  const ReadLog log = readAll(std::string(header) + "00:00:00.000 0 0 0 0 0 0\n" +
                              "00:00:00.048 359.999 30 0 0 0.001 30\n");
  ASSERT_EQ(log.samples.size(), 1u);
  // -359.998 degrees * 3600 * cos 30: the long way round, not 0.002 degrees.
  EXPECT_NEAR(log.samples[0].azOffset, -1122362.6879217252, 1e-6);
}

TEST(PositionLogReader, TimesAfterMidnightAreCarried) {
  const ReadLog log = readAll(std::string(header) + "23:59:58.000 0 0 0 0 0 0\n" +
                              "23:59:59.952 0 0 0 0 0 0\n00:00:01.500 0 0 0 0 0 0\n" +
                              "23:00:00.000 0 0 0 0 0 0\n");
  // 00:00:01.500 comes after 23:59:59.952, so a day of 86400 s is added: 86401.5. The day stays
  // added for later records, which puts 23:00:00 at 82800 + 86400.
  EXPECT_EQ(timesOf(log), (std::vector<double>{86399.952, 86401.5, 82800.0 + 86400.0}));
}

TEST(PositionLogReader, UnreadableAndShortRecordsArePassedOver) {
  const ReadLog log = readAll(std::string(header) +
                              "Date Time CmdAz CmdEl X Y ActAz ActEl\n"  // a column heading
                              "12:00:00.000 10 20 0 0 10 20\n"
                              "12:00:00.048 10 20 0 0 10 20x\n"  // stray character
                              "\n"                               // blank line
                              "12:00:00.096 11 21 0 0\n"         // cut short by a crash
                              "   \t  \n"
                              "12:00:00.144 10 20 0 0 10 20\n"
                              "\n");
  // The search for the reference also passes over unreadable lines, here a third heading line.
  EXPECT_EQ(log.reference.timeOfDay, 43200.0);
  // A record cut short is not filled up from the lines after it, so 12:00:00.144 still comes out
  // as a record of its own.
  EXPECT_EQ(timesOf(log), (std::vector<double>{43200.144}));
}

TEST(PositionLogReader, ValuePlacesKeepWhatTheLastRecordSet) {
  const ReadLog log = readAll(std::string(header) +
                              "12:00:00.000 10 20 0 0 10.5 20.5\n"
                              "12:00:00.048 11 21 0 0 11 /\n"  // slash: actual el kept
                              "12:00:00.096,12,,0,0,12,21\n"   // null: commanded el kept
                              "12:00:00.144 13 22 0 0 13 22 extra values\n"
                              "12:00:00.192 14 23 0 0 14\n"      // short: first values kept...
                              "12:00:00.240,2*15,0,0,,15\r\n");  // repeat count, null, CR LF
  // Five records follow the reference, but the short one at 12:00:00.192 gives no sample.
  ASSERT_EQ(log.samples.size(), 4u);
  // 20.5 comes from the reference record, which readAll read into another object: the kept values
  // live in the reader, not in the sample passed to it.
  EXPECT_EQ(log.samples[0].actualEl, 20.5);
  EXPECT_EQ(log.samples[1].commandedEl, 21.0);
  EXPECT_EQ(log.samples[2].commandedAz, 13.0);
  // ...and the record passed over still left its values in their places.
  EXPECT_EQ(log.samples[3].timeOfDay, 43200.240);
  // 2*15 stands for two values of 15 and fills both commanded places.
  EXPECT_EQ(log.samples[3].commandedAz, 15.0);
  EXPECT_EQ(log.samples[3].commandedEl, 15.0);
  // The null between the two commas keeps the 14 of the short record at 12:00:00.192.
  EXPECT_EQ(log.samples[3].actualAz, 14.0);
}

TEST(PositionLogReader, TabsCommasAndALastLineWithoutLineEnd) {
  const ReadLog log = readAll(std::string(header) + "12:00:00.000\t1\t2\t0\t0\t1\t2\n" +
                              "12:00:00.048, 1, 2, 0, 0, 1, 2");
  // The tabbed record is the reference; the last line counts as a record although no line end
  // follows it.
  EXPECT_EQ(timesOf(log), (std::vector<double>{43200.048}));
}

TEST(PositionLogReader, LogWithoutReadableRecords) {
  EXPECT_TRUE(readAll(std::string(header) + "no data\n").samples.empty());
  // A single readable record is used up as the reference, which leaves no samples.
  EXPECT_TRUE(readAll(std::string(header) + "12:00:00.000 1 2 0 0 1 2\n").samples.empty());
}

// Compares values with ==, so 0.0 equals -0.0 and a NaN equals nothing, itself included. A
// different number of samples gives vectors of different length and so also counts as a
// difference.
bool sameSamples(const ReadLog& a, const ReadLog& b) {
  const auto bits = [](const ReadLog& log) {
    std::vector<double> values{log.reference.timeOfDay, log.reference.commandedAz};
    for (const PositionSample& s : log.samples) {
      values.insert(values.end(),
                    {s.timeOfDay, s.commandedAz, s.commandedEl, s.actualAz, s.actualEl});
    }
    return values;
  };
  return bits(a) == bits(b);
}

// A line longer than the line input's block reads as the same line without
// its long run of blanks, wherever the block ends among its values: in one,
// right before or after one, or after a CR.
TEST(PositionLogReader, ValuesAcrossTheEndOfABlock) {
  // The reference comes first, so the long line is read by next and its values can be compared as
  // a sample.
  const std::string first = std::string(header) + "12:00:00.000 10 20 0 0 10 20\n";
  const std::string stamp = "12:00:01.000";
  const std::string values = " 181.25,46 0 0 -181.125 4.6e1 7";
  // A record after the long line shows that reading goes on at the right place once the line is
  // done.
  const std::string last = "\n12:00:02.000 1 2 0 0 1 2\n";
  const ReadLog expected = readAll(first + stamp + values + last);
  // Makes sure that the short form gives both samples, as two empty logs would also compare equal.
  ASSERT_EQ(expected.samples.size(), 2u);
  // Both ends are included: 0 ends the block right before the values, values.size() right after
  // them. With k = 3 the block ends in " 18", and the "1.25" of the same number comes from the
  // next block.
  for (std::size_t k = 0; k <= values.size(); ++k) {
    for (const char blank : {' ', '\r'}) {
      // The first block ends k characters into the values.
      const std::string blanks(LineInput::blockSize - stamp.size() - k, blank);
      EXPECT_TRUE(sameSamples(readAll(first + stamp + blanks + values + last), expected))
          << k << (blank == ' ' ? " after blanks" : " after CRs");
    }
  }
}

// A log needs two complete header lines; otherwise open ends the process with status 2 and a
// run-time error on standard error.
TEST(PositionLogReaderFailures, LogShorterThanItsHeader) {
  TempDir dir;
  writeFile(dir.file("one"), "only one line\n");
  // Unlike a last record, a second header line without a line end counts as the end of the file.
  writeFile(dir.file("two"), "first\nsecond without line end");
  PositionLogReader reader;
  // EXPECT_EXIT runs the statement in a child process, so the exit does not end the test and the
  // reader here stays unopened for the next check. The $ requires the message to end there.
  EXPECT_EXIT(
      reader.open(dir.file("one")), ::testing::ExitedWithCode(2),
      "\\(Unit 11 \".*/one\"\\)\nNo call traceback is available.\nRun-time error: End of file\n$");
  EXPECT_EXIT(reader.open(dir.file("two")), ::testing::ExitedWithCode(2),
              "Run-time error: End of file\n$");
}

}  // namespace
}  // namespace probe
