// A finished run's plot script, report and switch table read side by side
// (PlotScriptReader, SwitchSequence): the files of a real run are read whole,
// and each of a table of damaged copies is refused with the error that names
// what is wrong.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kit/finished/SwitchSequence.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

using probe::testing::readFile;
using probe::testing::TempDir;
using probe::testing::writeFile;

namespace fs = std::filesystem;

const std::string report = "position.pchk";

// The golden run of three switches: its files as the program wrote them.
fs::path goldenRun() {
  return fs::path(probe::testing::sourceDirectory()) /
         "tests/e2e/cases/main_three_switches/expected/files";
}

// The run's files copied into a folder of their own, which the readers take
// as the current one while the test runs.
class RunFolder {
 public:
  RunFolder() : previous_(fs::current_path()) {
    for (const char* name : {"pointingProbe.gnuplot", "position.pchk", "switch.failures"})
      fs::copy_file(goldenRun() / name, dir_.path() / name);
    fs::current_path(dir_.path());
  }
  ~RunFolder() { fs::current_path(previous_); }

  // Replaces the first `from` in `file` with `to`; with `cut`, everything
  // from there on.
  void edit(const std::string& file, const std::string& from, const std::string& to, bool cut) {
    std::string text = readFile(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    text = cut ? text.substr(0, at) + to : text.replace(at, from.size(), to);
    writeFile(file, text);
  }

 private:
  fs::path previous_;
  TempDir dir_;
};

// Reads every switch and the summary; the number of switches read.
int readAll() {
  SwitchSequence sequence(report, std::nullopt);
  int switches = 0;
  while (sequence.next()) ++switches;
  sequence.summary();
  return switches;
}

TEST(SwitchSequence, AFinishedRunIsReadWhole) {
  RunFolder run;
  EXPECT_EQ(readAll(), 3);

  PlotScriptReader script("pointingProbe.gnuplot");
  const std::optional<ScriptBlock> first = script.next();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->numberField, "   1");
  EXPECT_EQ(first->from, 43200.46);
  EXPECT_EQ(first->to, 43208.46);
  EXPECT_EQ(first->settle, 43202.46);
  EXPECT_EQ(first->stayPutEnd, 43202.96);
  EXPECT_EQ(first->windowStart, 43202.96);
  EXPECT_EQ(first->windowEnd, 43204.96);
  EXPECT_EQ(first->inputName, "position.dat");
}

struct Damage {
  const char* name;
  const char* file;
  const char* from;
  const char* to;
  bool cut;
  const char* error;  // a part of the message
};

const Damage damages[] = {
    // The plot script: cut, or lines that the analysis does not write.
    {"ScriptWithoutExit", "pointingProbe.gnuplot", "exit", "", true,
     "ends without its \"exit\" line"},
    {"ScriptCutInABlock", "pointingProbe.gnuplot", "set ylabel", "", true,
     "ends without its \"exit\" line"},
    {"ScriptLinesAfterExit", "pointingProbe.gnuplot", "exit\n", "exit\npause 1\n", false,
     "lines after \"exit\""},
    {"ScriptWithoutBanner", "pointingProbe.gnuplot", "#########################\n# switch #   2",
     "\n# switch #   2", false, "no switch block"},
    {"ScriptWithoutNumber", "pointingProbe.gnuplot", "# switch #   2", "# switch #  2", false,
     "no switch number"},
    {"ScriptWithoutRange", "pointingProbe.gnuplot",
     "set xrange [ 43200.46:", "set xrange [ 43200.46;", false, "no time range"},
    {"ScriptWrongTitle", "pointingProbe.gnuplot", "--- switch #   1\"", "--- switch #   9\"", false,
     "no title"},
    {"ScriptWrongPeakMark", "pointingProbe.gnuplot", "43202.46,-3 to  43202.46,3",
     "43202.46,-2 to  43202.46,2", false, "no settling mark"},
    {"ScriptWrongRmsMark", "pointingProbe.gnuplot", "43202.96,0.6 to  43204.96,0.6",
     "43202.96,0.5 to  43204.96,0.5", false, "no settling mark"},
    {"ScriptWrongFixedLine", "pointingProbe.gnuplot", "set yrange [ -3: 3]", "set yrange [ -4: 4]",
     false, "a line of the block differs"},
    {"ScriptOtherPlotData", "pointingProbe.gnuplot", "plot \"pointingProbePlot.dat\"",
     "plot \"other.dat\"", false, "a line of the block differs"},
    // The three files do not tell of the same switches.
    {"ScriptEndsFirst", "pointingProbe.gnuplot", "#########################\n# switch #   3",
     "exit\n", true, "the plot script ends before switch 3"},
    {"ReportEndsFirst", "position.pchk", "====================================== \n#switch    3",
     "", true, "ends before its summary"},
    {"ScriptOtherNumber", "pointingProbe.gnuplot", "# switch #   2", "# switch #   4", false,
     "no title"},
    {"ReportOtherNumber", "position.pchk", "#switch    2", "#switch    4", false,
     "the plot script has switch 2 where the report has switch 4"},
    {"ScriptOtherTime", "pointingProbe.gnuplot", "set xrange [ 43200.46: 43208.46]",
     "set xrange [ 43201.46: 43209.46]", false, "switch 1 is at"},
    {"ScriptOtherLog", "pointingProbe.gnuplot", "set title \"position.dat --- switch #   2",
     "set title \"other.dat --- switch #   2", false,
     "switch 2 of the plot script names the log \"other.dat\""},
    {"TableRowMissing", "switch.failures", "   3 ", "", true,
     "the switch table has no row for switch 3"},
    {"TableRowTooMany", "switch.failures", "   3              y                    NO \n",
     "   3              y                    NO \n   4              y                    y  \n",
     false, "after the last switch"},
    {"TableWithoutHeader", "switch.failures", "Switch#    3\"peak", "Switch#    2\"peak", false,
     "does not begin with the switch table's header"},
    {"TableWrongVerdict", "switch.failures", "   2              NO ", "   2              no ",
     false, "line 3: not a row of the switch table"},
};

class SwitchSequenceDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(SwitchSequenceDamaged, IsRefusedWithItsError) {
  const Damage& d = GetParam();
  RunFolder run;
  run.edit(d.file, d.from, d.to, d.cut);
  try {
    readAll();
    FAIL() << "read whole";
  } catch (const CommandError& error) {
    EXPECT_NE(std::string(error.what()).find(d.error), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SwitchSequenceDamaged, ::testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace probe
