// Logs no recorder would write: binary bytes, huge lines, numbers beyond
// every range, absurd repeat counts, and millions of lines that are no
// records. Each run ends normally; records that cannot be read are passed
// over, and the ones that can become samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/Logs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace probe::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

const std::string reference = "12:00:00.000 180 45 0 0 180 45\n";
const std::string readable = "12:00:09.000 180 45 0 0 180 45\n";

struct HostileLog {
  const char* label;
  std::function<std::string()> body;  // the log after its header
  long samples;                       // readable records after the reference
};

void PrintTo(const HostileLog& c, std::ostream* out) { *out << c.label; }

long lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

class Hostile : public ::testing::TestWithParam<HostileLog> {};

TEST_P(Hostile, EndsNormallyWithTheReadableRecordsAsSamples) {
  TempDir dir;
  writeFile(dir.file("pos.dat"), logHeader() + GetParam().body());

  const ProgramResult result = runProgram({dir.path().string(), {"pos.dat"}, "", {}});

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find(" There are 0  ON and OFF source switch positions in total.\n"),
            std::string::npos);
  EXPECT_EQ(lineCount(readFile(dir.file("pointingProbePlot.dat"))), GetParam().samples);
  EXPECT_TRUE(readFile(dir.file("pos.pchk")).starts_with(" Input file:  pos.dat\n"));
  EXPECT_NE(readFile(dir.file("pos.pchk")).find("Summary results:"), std::string::npos);
  EXPECT_EQ(readFile(dir.file("AnalysisFailures.All")), " 0 0 0    pos.dat\n");
}

INSTANTIATE_TEST_SUITE_P(
    Logs, Hostile,
    ::testing::Values(
        HostileLog{"NulBytesAndInvalidUtf8",
                   [] {
                     return reference + std::string("12:00:00.5\0 180 45 0 0 180 45\n", 31) +
                            "\xff\xfe\xc3\x28 180 45 0 0 180 45\n" +
                            std::string("12:00:01.000 180 45 0 0 180 45 \0\xff\xc0\xed\xa0\x80\n",
                                        38) +
                            std::string("\0\0\0\0\n", 5) + readable;
                   },
                   2},
        HostileLog{"MegabyteLines",
                   [] {
                     return reference + "12:00:01.000 180 45 0 0 180 45 " +
                            std::string(1 << 20, 'x') + "\n" + std::string(1 << 20, '7') + "\n" +
                            std::string(1 << 20, ' ') + "\n" + readable;
                   },
                   2},
        HostileLog{"TenThousandValues",
                   [] {
                     std::string line = "12:00:01.000 180 45 0 0 180 45";
                     for (int i = 0; i < 10000; ++i) line += " 1.5";
                     return reference + line + "\n" + readable;
                   },
                   2},
        HostileLog{"OnlyBlankLines", [] { return std::string(100000, '\n') + " \t \r\n"; }, 0},
        HostileLog{"NumbersBeyondTheDoubleRange",
                   [] {
                     return reference + "12:00:01.000 1e999 45 0 0 -1e999 45\n" +
                            "12:00:02.000 1e-999 45 0 0 1e400 NaN\n" +
                            "12:00:03.000 180 45 0 0 180 " + std::string(400, '9') +
                            "e99999999999999999999\n" + readable;
                   },
                   4},
        HostileLog{"IntegersBeyond32Bits",
                   // The hours and minutes take two characters each; only a
                   // sign or a gap can make more of them.
                   [] {
                     return reference + "12:00:01.000 180 45 0 0 180 45\n" +
                            "1 :  :4294967296 180 45 0 0 180 45\n" +
                            "12:  :-2147483649 0 180 45 0 0 180 45\n" +
                            "12:  :2147483647 0 180 45 0 0 180 45\n" + readable;
                   },
                   3},
        HostileLog{"HugeRepeatCounts",
                   [] {
                     return reference + "12:00:01.000 200000000*180\n" +
                            "12:00:02.000 180 45 0 0 180 200000001*1\n" +
                            "12:00:03.000 200000000*\n" + "12:00:04.000 0*5 45 0 0 180 45\n" +
                            "12:00:05.000 99999999999999999999*1\n" + readable;
                   },
                   3}),
    [](const auto& info) { return std::string(info.param.label); });

// Lines longer than the program's block of 128 KiB are read as whole lines:
// the three-switch log with some of its records made that long (and no
// different for a read) gives every output byte for byte as the log itself.
constexpr std::size_t block = 1 << 17;

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string joined(const std::vector<std::string>& words, const std::string& between) {
  std::string line = words[0];
  for (std::size_t k = 1; k < words.size(); ++k) line += between + words[k];
  return line;
}

// Each value after the time stamp changed by `change`.
std::string withValues(const std::string& line,
                       const std::function<std::string(std::string)>& change) {
  std::vector<std::string> words = wordsOf(line);
  for (std::size_t k = 1; k < words.size(); ++k) words[k] = change(words[k]);
  return joined(words, " ");
}

struct LongForm {
  const char* label;
  std::function<std::string(const std::string&)> lengthen;  // a record line, without its LF
};

void PrintTo(const LongForm& c, std::ostream* out) { *out << c.label; }

class LongLines : public ::testing::TestWithParam<LongForm> {};

TEST_P(LongLines, ReadAsTheLinesTheyLengthen) {
  std::istringstream in(threeSwitchLog());
  std::string lengthened;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const bool record = number > 2;
    if (record && number % 40 == 0) line = GetParam().lengthen(line);
    lengthened += line + "\n";
  }
  TempDir original;
  TempDir longer;
  writeFile(original.file("pos.dat"), threeSwitchLog());
  writeFile(longer.file("pos.dat"), lengthened);
  ASSERT_GT(lengthened.size(), threeSwitchLog().size() + 8 * block);

  const ProgramResult expected = runProgram({original.path().string(), {"pos.dat"}, "", {}});
  const ProgramResult result = runProgram({longer.path().string(), {"pos.dat"}, "", {}});

  EXPECT_EQ(result.status, expected.status);
  EXPECT_EQ(result.out, expected.out);
  EXPECT_EQ(result.err, expected.err);
  std::map<std::string, std::string> files = filesIn(longer.path().string());
  std::map<std::string, std::string> expectedFiles = filesIn(original.path().string());
  files.erase("pos.dat");
  expectedFiles.erase("pos.dat");
  EXPECT_EQ(files, expectedFiles);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, LongLines,
    ::testing::Values(LongForm{"BlanksTabsAndCarriageReturnsBetweenValues",
                               [](const std::string& line) {
                                 std::string between;
                                 while (between.size() < block / 4) between += " \t \r";
                                 return joined(wordsOf(line), between);
                               }},
                      LongForm{"LeadingZeros",
                               [](const std::string& line) {
                                 return withValues(line, [](std::string value) {
                                   const std::size_t digits = value[0] == '-' ? 1 : 0;
                                   return value.insert(digits, block / 4, '0');
                                 });
                               }},
                      LongForm{"TrailingZerosAndLongExponents",
                               [](const std::string& line) {
                                 return withValues(line, [](std::string value) {
                                   if (value.find('.') == std::string::npos) return value;
                                   return value + std::string(block / 8, '0') + "e-" +
                                          std::string(block / 8, '0');
                                 });
                               }},
                      LongForm{"RecordFollowedByAHugeTail",
                               [](const std::string& line) {
                                 return line + " 1,2 3/" + std::string(3 * block, 'y');
                               }},
                      LongForm{"CarriageReturnsAtTheEndsOfBlocks",
                               // One at the end of the first block, within the line; one at
                               // the end of the second piece, right before the LF.
                               [](std::string line) {
                                 line.resize(block - 1, ' ');
                                 line += '\r';
                                 line.resize(2 * block - 2, ' ');
                                 return line + '\r';
                               }}),
    [](const auto& info) { return std::string(info.param.label); });

// The last line of a log, however long, is read without a line end.
TEST(LongLines, LastLineWithoutLineEnd) {
  TempDir dir;
  writeFile(dir.file("short.dat"), logHeader() + reference + "12:00:01.000 180 45 0 0 180 45");
  writeFile(dir.file("long.dat"), logHeader() + reference + "12:00:01.000" +
                                      std::string(3 * block, ' ') + "180 45 0 0 180 45 " +
                                      std::string(3 * block, 'z'));
  const ProgramResult expected = runProgram({dir.path().string(), {"short.dat"}, "", {}});
  const std::string expectedPlot = readFile(dir.file("pointingProbePlot.dat"));
  const ProgramResult result = runProgram({dir.path().string(), {"long.dat"}, "", {}});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(lineCount(expectedPlot), 1);
  EXPECT_EQ(readFile(dir.file("pointingProbePlot.dat")), expectedPlot);
}

// Memory does not grow with the log: a run over millions of lines that are
// no records stays as small as a run over a short log.
TEST(HostileMemory, MillionsOfUnreadableLinesKeepMemoryConstant) {
  TempDir dir;
  writeFile(dir.file("small.dat"), logHeader() + reference + readable);
  {
    std::string block;
    for (int i = 0; i < 10000; ++i)
      block += i % 3 == 0 ? "not a record\n" : i % 3 == 1 ? "\n" : "12:00:01 1 2\n";
    std::ofstream out(dir.file("large.dat"), std::ios::binary);
    out << logHeader() << reference;
    for (int i = 0; i < 600; ++i) out << block;  // six million lines
    out << readable;
  }

  const ProgramResult small = runProgram({dir.path().string(), {"small.dat"}, "", {}});
  const ProgramResult large = runProgram({dir.path().string(), {"large.dat"}, "", {}});

  ASSERT_EQ(small.status, 0);
  ASSERT_EQ(large.status, 0);
  EXPECT_EQ(large.err, "");
  EXPECT_EQ(lineCount(readFile(dir.file("pointingProbePlot.dat"))), 1);
  // The sanitizers' run-times take memory of their own, and more of it the
  // longer a run lasts; anything kept per line would still take far more.
  if (sanitized) {
    EXPECT_LT(large.peakKilobytes - small.peakKilobytes, 32 * 1024);
  } else {
    EXPECT_LT(large.peakKilobytes - small.peakKilobytes, 4 * 1024);
    EXPECT_LT(large.peakKilobytes, 16 * 1024);
  }
}

// However long a line, the run takes no more memory than on a short log.
// (The log is written in parts: the tests' own memory would count in the
// peak of the program they start.)
struct HugeLine {
  const char* label;
  const char* before;
  char filler;  // forty megabytes of it
  const char* after;
};

void PrintTo(const HugeLine& c, std::ostream* out) { *out << c.label; }

class HugeLineMemory : public ::testing::TestWithParam<HugeLine> {};

TEST_P(HugeLineMemory, StaysAsSmallAsOnAShortLog) {
  TempDir dir;
  writeFile(dir.file("small.dat"), logHeader() + reference + readable);
  {
    std::ofstream out(dir.file("huge.dat"), std::ios::binary);
    out << logHeader() << reference << GetParam().before;
    const std::string part(1 << 20, GetParam().filler);
    for (int i = 0; i < 40; ++i) out << part;
    out << GetParam().after;
  }

  const ProgramResult small = runProgram({dir.path().string(), {"small.dat"}, "", {}});
  const ProgramResult huge = runProgram({dir.path().string(), {"huge.dat"}, "", {}});

  ASSERT_EQ(small.status, 0);
  ASSERT_EQ(huge.status, 0);
  EXPECT_EQ(huge.err, "");
  if (sanitized) {
    EXPECT_LT(huge.peakKilobytes - small.peakKilobytes, 32 * 1024);
  } else {
    EXPECT_LT(huge.peakKilobytes - small.peakKilobytes, 4 * 1024);
    EXPECT_LT(huge.peakKilobytes, 16 * 1024);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Logs, HugeLineMemory,
    ::testing::Values(HugeLine{"DigitsWithoutLineEnd", "12:00:01.000 180 45 0 0 180 0.", '7', ""},
                      HugeLine{"BlanksBeforeTheValues", "12:00:01.000", ' ',
                               " 180 45 0 0 180 45\n12:00:09.000 180 45 0 0 180 45\n"},
                      HugeLine{"RecordAndTail", "12:00:01.000 180 45 0 0 180 45 ", 'y',
                               "\n12:00:09.000 180 45 0 0 180 45\n"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace probe::testing
