// Logs no recorder would write: binary bytes, huge lines, numbers beyond
// every range, absurd repeat counts, and millions of lines that are no
// records. Each run ends normally; records that cannot be read are passed
// over, and the ones that can become samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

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

}  // namespace
}  // namespace probe::testing
