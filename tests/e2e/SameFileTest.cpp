// An output that would be the position log itself, by name, by link or as
// the console: the opening refuses it, and the log is left untouched.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FatalReport.h"
#include "support/Logs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace probe::testing {
namespace {

namespace fs = std::filesystem;

struct SameFileCase {
  const char* label;
  const char* log;   // the log's name
  const char* link;  // a symbolic link to the log, or nullptr
  const char* unit;  // the failing opening's unit, as the report shows it
};

void PrintTo(const SameFileCase& c, std::ostream* out) { *out << c.label; }

class OutputIsTheLog : public ::testing::TestWithParam<SameFileCase> {};

TEST_P(OutputIsTheLog, EndsWithTheOpenFailure) {
  const SameFileCase& c = GetParam();
  TempDir dir;
  writeFile(dir.file(c.log), threeSwitchLog());
  if (c.link != nullptr) fs::create_symlink(c.log, dir.file(c.link));

  const ProgramResult result = runProgram({dir.path().string(), {c.log}, "", {}});

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(withoutSourcePlace(result.err),
            fatalReport(c.unit, "File already opened in another unit"));
  EXPECT_EQ(readFile(dir.file(c.log)), threeSwitchLog());
}

INSTANTIATE_TEST_SUITE_P(
    Names, OutputIsTheLog,
    ::testing::Values(SameFileCase{"report", "pos.pchk", nullptr, " (Unit 22 \"pos.pchk\")"},
                      SameFileCase{"plotData", "pointingProbePlot.dat", nullptr,
                                   " (Unit 33 \"pointingProbePlot.dat\")"},
                      SameFileCase{"plotScript", "pointingProbe.gnuplot", nullptr,
                                   " (Unit 44 \"pointingProbe.gnuplot\")"},
                      SameFileCase{"table", "switch.failures", nullptr,
                                   " (Unit 55 \"switch.failures\")"},
                      SameFileCase{"tableLinkedToTheLog", "pos.dat", "switch.failures",
                                   " (Unit 55 \"switch.failures\")"}),
    [](const auto& info) { return std::string(info.param.label); });

// `pointingRecoveryProbe pos.dat > pos.pchk`: the shell has made the report
// the console before the program opens it.
TEST(ConsoleIsTheReport, EndsWithTheOpenFailureAndKeepsTheConsoleLines) {
  TempDir dir;
  writeFile(dir.file("pos.dat"), threeSwitchLog());
  ProgramRun run{dir.path().string(), {"pos.dat"}, "", {}};
  run.outputFile = "pos.pchk";

  const ProgramResult result = runProgram(run);

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(withoutSourcePlace(result.err),
            fatalReport(" (Unit 22 \"pos.pchk\")", "File already opened in another unit"));
  EXPECT_EQ(readFile(dir.file("pos.pchk")),
            " file=pos.dat plot= F  antenna=Main\n"
            " #switches= 10000  odd_switches= T  even_switches= T\n"
            " Output file for analysis:    pos.pchk" +
                std::string(52, ' ') + "\n");
  EXPECT_EQ(readFile(dir.file("pos.dat")), threeSwitchLog());
}

// `pointingRecoveryProbe pos.dat < pos.pchk`: the console input is as open
// as its output, and the report keeps its old content.
TEST(ConsoleInputIsTheReport, EndsWithTheOpenFailure) {
  TempDir dir;
  writeFile(dir.file("pos.dat"), threeSwitchLog());
  writeFile(dir.file("pos.pchk"), "an older report\n");

  const ProgramResult result =
      runShell("\"$0\" pos.dat < pos.pchk", {dir.path().string(), {}, "", {}});

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(withoutSourcePlace(result.err),
            fatalReport(" (Unit 22 \"pos.pchk\")", "File already opened in another unit"));
  EXPECT_EQ(readFile(dir.file("pos.pchk")), "an older report\n");
}

}  // namespace
}  // namespace probe::testing
