// Files the user may not read or write. The program runs as an unprivileged
// user (through setpriv when the tests run as root, since root may do
// anything), in a directory that user can enter.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FatalReport.h"
#include "support/Logs.h"
#include "support/ReferenceRun.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace probe::testing {
namespace {

namespace fs = std::filesystem;

// Runs the program without root rights against a log, an output table or a directory whose mode
// bits forbid the access it needs, and checks the exit status, the error report and the files left
// behind. The fixture prepares a working directory with a readable log and a launcher that drops
// root when needed. Each test then tightens one permission before it calls run(), since the setup
// itself has to write there.
constexpr int nobody = 65534;

class Unprivileged : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() == 0) {
      // A skip inside SetUp returns at once and the test body does not run, so no test goes on as
      // root by mistake.
      if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv is needed to drop root";
      launcher_ = {"setpriv", "--reuid=" + std::to_string(nobody),
                   "--regid=" + std::to_string(nobody), "--clear-groups"};
    }
    ::chmod(dir_.path().c_str(), 0777);
    // The build folder may be closed to other users: they run a copy.
    fs::copy_file(programPath(), program_.file("pointingRecoveryProbe"));
    ::chmod(program_.path().c_str(), 0755);
    ::chmod(program_.file("pointingRecoveryProbe").c_str(), 0755);
    // Runs `test -w <directory>` through the same launcher. Status 0 means the unprivileged user
    // can reach and write the directory, so a later refusal comes from the mode a test sets.
    ProgramRun probe{dir_.path().string(), {"-w", dir_.path().string()}, "", {}};
    probe.program = "test";
    probe.launcher = launcher_;
    if (runProgram(probe).status != 0)
      GTEST_SKIP() << "the temporary folder is closed to other users";
    writeFile(dir_.file("position.dat"), threeSwitchLog());
  }

  // An empty launcher_ means the tests already run unprivileged and the program starts directly.
  ProgramResult run(const std::vector<std::string>& arguments) {
    ProgramRun r{dir_.path().string(), arguments, "", {}};
    r.launcher = launcher_;
    r.program = program_.file("pointingRecoveryProbe");
    return runProgram(r);
  }

  TempDir dir_;
  // Kept apart from dir_, so that the copied program does not count among the files the tests
  // expect there.
  TempDir program_;
  std::vector<std::string> launcher_;
};

TEST_F(Unprivileged, ReadOnlySwitchTable) {
  const RunOutputs normal = referenceRun({{"position.dat", threeSwitchLog()}}, {"position.dat"});
  writeFile(dir_.file("switch.failures"), "an older table\n");
  ::chmod(dir_.file("switch.failures").c_str(), 0444);

  const ProgramResult result = run({"position.dat"});

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(withoutSourcePlace(result.err),
            fatalReport(" (Unit 55 \"switch.failures\")", "Cannot write to file opened for READ"));
  // The console names the table before the opening fails, so this is its last line.
  EXPECT_TRUE(result.out.ends_with(" Switch Pass/Fail results:    switch.failures\n"))
      << result.out;
  const auto files = filesIn(dir_.path().string());
  EXPECT_EQ(files.at("switch.failures"), "an older table\n");
  // The files opened before it keep the header records written so far.
  for (const char* name : {"position.pchk", "pointingProbePlot.dat", "pointingProbe.gnuplot"}) {
    ASSERT_TRUE(files.count(name)) << name;
    EXPECT_TRUE(isWholeLinePrefix(files.at(name), normal.files.at(name))) << name;
  }
  EXPECT_EQ(files.at("position.pchk"), " Input file:  position.dat\n Antena type: Main\n");
  EXPECT_FALSE(files.count("AnalysisFailures.All"));
}

TEST_F(Unprivileged, UnreadableLog) {
  ::chmod(dir_.file("position.dat").c_str(), 0200);

  const ProgramResult result = run({"position.dat"});

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(withoutSourcePlace(result.err),
            fatalReport(" (Unit 11 \"position.dat\")", "Permission denied"));
  EXPECT_EQ(result.out, "");
  // Only the log itself: the run ends before any output is created.
  EXPECT_EQ(filesIn(dir_.path().string()).size(), 1u);
}

TEST_F(Unprivileged, OutputDirectoryWithoutWritePermission) {
  ::chmod(dir_.path().c_str(), 0555);

  const ProgramResult result = run({"position.dat"});

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(withoutSourcePlace(result.err),
            fatalReport(" (Unit 22 \"position.pchk\")", "Permission denied"));
  EXPECT_TRUE(result.out.starts_with(" file=position.dat plot= F  antenna=Main\n")) << result.out;
  // The name is padded to 60 characters: 13 for position.pchk and 47 blanks.
  EXPECT_TRUE(result.out.ends_with(" Output file for analysis:    position.pchk" +
                                   std::string(47, ' ') + "\n"))
      << result.out;
  EXPECT_EQ(filesIn(dir_.path().string()).size(), 1u);
}

}  // namespace
}  // namespace probe::testing
