// Running gnuplot at the end of a run: a stand-in on PATH shows how the
// program calls it and what the files hold at that moment, and survives an
// interrupt sent to the whole process group; the real gnuplot, when
// installed, must accept the scripts, hostile input names included.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/Logs.h"
#include "support/ReferenceRun.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace probe::testing {
namespace {

namespace fs = std::filesystem;

const char* const outputNames[] = {"position.pchk", "pointingProbePlot.dat",
                                   "pointingProbe.gnuplot", "switch.failures",
                                   "AnalysisFailures.All"};

// Falls back to the usual folders when PATH is unset, since getenv then returns null and a string
// cannot be made from that.
std::string inheritedPath() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "/usr/bin:/bin";
}

// Looks through PATH as a shell would, but skips empty entries, which would otherwise turn into a
// search for /gnuplot.
bool gnuplotInstalled() {
  std::istringstream path(inheritedPath());
  for (std::string dir; std::getline(path, dir, ':');) {
    if (!dir.empty() && ::access((dir + "/gnuplot").c_str(), X_OK) == 0) return true;
  }
  return false;
}

// A folder whose "gnuplot" runs `body`, to be put first on PATH.
void installStandIn(const TempDir& dir, const std::string& body) {
  // A folder of its own keeps the script apart from the run's files and lets PATH name it alone.
  fs::create_directory(dir.file("bin"));
  const std::string script = dir.file("bin/gnuplot");
  writeFile(script, "#!/bin/sh\n" + body);
  ::chmod(script.c_str(), 0755);
}

std::map<std::string, std::string> withStandIn(const TempDir& dir) {
  return {{"PATH", dir.file("bin") + ":" + inheritedPath()}};
}

TEST(GnuplotStandIn, IsCalledWithTheScriptAfterEverythingWasWritten) {
  TempDir dir;
  writeFile(dir.file("position.dat"), threeSwitchLog());
  // The script notes its argument count and arguments, its folder, and a copy of each output as it
  // stands at the moment of the call.
  installStandIn(
      dir,
      "printf '%s\\n' \"$#\" \"$@\" > gnuplot.args\n"
      "pwd -P > gnuplot.cwd\n"
      "mkdir seen && cp console.txt " +
          [] {
            // Joins the names with blanks into the argument list of cp, which works because none
            // of them holds a blank.
            std::string names;
            for (const char* n : outputNames) names += std::string(n) + " ";
            return names;
          }() +
          "seen/\n");
  ProgramRun run{dir.path().string(), {"position.dat", "plot"}, "", withStandIn(dir)};
  run.outputFile = "console.txt";

  const ProgramResult result = runProgram(run);

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(readFile(dir.file("gnuplot.args")), "1\npointingProbe.gnuplot\n");
  // pwd -P resolves symbolic links, so the expected path must be resolved too.
  EXPECT_EQ(readFile(dir.file("gnuplot.cwd")), fs::canonical(dir.path()).string() + "\n");
  const std::string console = readFile(dir.file("console.txt"));
  // Equal only if all console text was flushed before the call and none followed it.
  EXPECT_EQ(readFile(dir.file("seen/console.txt")), console);
  EXPECT_TRUE(console.ends_with(" Executing gnuplot (to stop press ctrl-C) ...\n")) << console;
  for (const char* name : outputNames) {
    // A file still buffered or open for more output at the call would differ here from its final
    // state.
    EXPECT_EQ(readFile(dir.file(std::string("seen/") + name)), readFile(dir.file(name))) << name;
  }
  EXPECT_EQ(readFile(dir.file("AnalysisFailures.All")), " 1 1 2    position.dat\n");
}

TEST(GnuplotStandIn, InterruptToTheProcessGroupStopsOnlyGnuplot) {
  // The same log run without plot gives the files to compare with.
  const RunOutputs normal = referenceRun({{"position.dat", threeSwitchLog()}}, {"position.dat"});
  TempDir dir;
  writeFile(dir.file("position.dat"), threeSwitchLog());
  // Process number 0 means the whole group, so the signal reaches the program as well as the
  // script. The sleep leaves time for it to act before the marker would be made.
  installStandIn(dir, "kill -INT 0\nsleep 5\ntouch not-interrupted\n");
  ProgramRun run{dir.path().string(), {"position.dat", "plot"}, "", withStandIn(dir)};
  // Without a group of its own the signal would also hit the test program.
  run.ownProcessGroup = true;

  const ProgramResult result = runProgram(run);

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(result.out.ends_with(" Executing gnuplot (to stop press ctrl-C) ...\n"))
      << result.out;
  // Shows that the script really was stopped by the interrupt and did not run to its end.
  EXPECT_FALSE(fs::exists(dir.file("not-interrupted")));
  for (const char* name : outputNames) {
    EXPECT_EQ(readFile(dir.file(name)), normal.files.at(name)) << name;
  }
}

// The scripts have "pause 1" after each switch: one switch keeps these short.
ProgramResult runGnuplotOnScript(const TempDir& dir) {
  // The dumb terminal draws with characters on standard output, so no display is needed and the
  // title can be searched for in the output. The -e command takes effect before the script is
  // read.
  return runShell("gnuplot -e 'set terminal dumb' pointingProbe.gnuplot",
                  {dir.path().string(), {}, "", {}});
}

TEST(RealGnuplot, AcceptsTheScriptOfANormalRun) {
  if (!gnuplotInstalled()) GTEST_SKIP() << "gnuplot is not installed";
  TempDir dir;
  writeFile(dir.file("position.dat"), threeSwitchLog());
  ASSERT_EQ(runProgram({dir.path().string(), {"position.dat", "1"}, "", {}}).status, 0);

  const ProgramResult gnuplot = runGnuplotOnScript(dir);

  EXPECT_EQ(gnuplot.status, 0);
  EXPECT_EQ(gnuplot.err, "");
  // An exit status of 0 alone would not show that a plot was drawn; its title in the output does.
  EXPECT_NE(gnuplot.out.find("position.dat --- switch #   1"), std::string::npos) << gnuplot.out;
}

TEST(RealGnuplot, RunsNoCommandFromTheInputName) {
  if (!gnuplotInstalled()) GTEST_SKIP() << "gnuplot is not installed";
  // Holds what could end or escape a quoted gnuplot title: backquotes, which run a command inside
  // double quotes, both kinds of quote, a backslash and a line break.
  const std::string name = "pos `touch marker` $(touch marker2) \"q\" 'a' \\ end\n.dat";
  TempDir dir;
  writeFile(dir.file(name), threeSwitchLog());
  const ProgramResult run = runProgram({dir.path().string(), {name, "1"}, "", {}});
  ASSERT_EQ(run.status, 0) << run.err;
  // Backquotes, double quotes and the backslash get a backslash in front, and the line break
  // becomes \012, so the title stays on one line. The $( and the single quotes stand unchanged.
  EXPECT_NE(
      readFile(dir.file("pointingProbe.gnuplot"))
          .find(
              "set title \"pos \\`touch marker\\` $(touch marker2) \\\"q\\\" 'a' \\\\ end\\012.dat"
              " --- switch #   1\"\n"),
      std::string::npos);

  const ProgramResult gnuplot = runGnuplotOnScript(dir);

  EXPECT_EQ(gnuplot.status, 0);
  EXPECT_EQ(gnuplot.err, "");
  // gnuplot runs in this folder, so a touch started from the name would leave its marker here.
  EXPECT_FALSE(fs::exists(dir.file("marker")));
  EXPECT_FALSE(fs::exists(dir.file("marker2")));
}

}  // namespace
}  // namespace probe::testing
