// Writes that the system refuses: a full device and a standard output whose
// reader has gone. The run ends with the write failure, and every file holds
// the whole records written before it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/FatalReport.h"
#include "support/Logs.h"
#include "support/ReferenceRun.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace probe::testing {
namespace {

namespace fs = std::filesystem;

const char* const perSwitchFiles[] = {"position.pchk", "pointingProbe.gnuplot", "switch.failures"};

TEST(WriteFailure, PlotDataOnAFullDevice) {
  const RunOutputs normal = referenceRun({{"position.dat", threeSwitchLog()}}, {"position.dat"});
  TempDir dir;
  writeFile(dir.file("position.dat"), threeSwitchLog());
  fs::create_symlink("/dev/full", dir.file("pointingProbePlot.dat"));

  const ProgramResult result = runProgram({dir.path().string(), {"position.dat"}, "", {}});

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(withoutSourcePlace(result.err),
            fatalReport(" (Unit 33 \"pointingProbePlot.dat\")", "No space left on device"));
  // The plot data fill their first block during switch 2.
  EXPECT_TRUE(isWholeLinePrefix(result.out, normal.result.out));
  EXPECT_NE(result.out.find(" Switch Pass/Fail results:    switch.failures\n"), std::string::npos);
  const auto files = filesIn(dir.path().string());
  for (const char* name : perSwitchFiles) {
    ASSERT_TRUE(files.count(name)) << name;
    EXPECT_TRUE(isWholeLinePrefix(files.at(name), normal.files.at(name))) << name;
  }
  EXPECT_NE(files.at("position.pchk").find("#switch    1\n"), std::string::npos);
  EXPECT_NE(files.at("switch.failures").find("\n   1 "), std::string::npos);
  EXPECT_FALSE(files.count("AnalysisFailures.All"));
}

TEST(WriteFailure, DialogueReportOnAFullDevice) {
  const std::string answers = "position.dat\n\n\n\n\n/dev/full\n";
  const RunOutputs normal =
      referenceRun({{"position.dat", threeSwitchLog()}}, {}, "position.dat\n\n\n\n\n\n");
  TempDir dir;
  writeFile(dir.file("position.dat"), threeSwitchLog());

  const ProgramResult result = runProgram({dir.path().string(), {}, answers, {}});

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(withoutSourcePlace(result.err),
            fatalReport(" (Unit 22 \"/dev/full\")", "No space left on device"));
  // The report is written out when the summary closes it, after the other
  // files and after the console's first summary line.
  EXPECT_NE(result.out.find(" Output file for analysis:    /dev/full "), std::string::npos);
  EXPECT_TRUE(result.out.ends_with(" There are 3  ON and OFF source switch positions in total.\n"))
      << result.out;
  const auto files = filesIn(dir.path().string());
  for (const char* name : {"pointingProbePlot.dat", "pointingProbe.gnuplot", "switch.failures"}) {
    ASSERT_TRUE(files.count(name)) << name;
    EXPECT_EQ(files.at(name), normal.files.at(name)) << name;
  }
  EXPECT_FALSE(files.count("AnalysisFailures.All"));
  EXPECT_FALSE(files.count("position.pchk"));
}

// A reader that is gone before anything was written: the console's only
// write, at the end of the run, fails after every file has been completed.
TEST(WriteFailure, StandardOutputWithoutReader) {
  const RunOutputs normal = referenceRun({{"position.dat", threeSwitchLog()}}, {"position.dat"});
  TempDir dir;
  writeFile(dir.file("position.dat"), threeSwitchLog());
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  ProgramRun run{dir.path().string(), {"position.dat"}, "", {}};
  run.outputDescriptor = ends[1];

  const ProgramResult result = runProgram(run);
  ::close(ends[1]);

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(withoutSourcePlace(result.err), fatalReport(" (Unit 6)", "Broken pipe"));
  EXPECT_EQ(filesIn(dir.path().string()), normal.files);
}

// As `pointingRecoveryProbe LOG | head -n 1` with a console output far larger
// than the pipe holds: a console write in the middle of the analysis fails
// once head has gone, and the files hold what was written until then.
TEST(WriteFailure, PipeClosedEarlyByHead) {
  const std::string log = oversizedStepsLog(3000);
  const RunOutputs normal = referenceRun({{"pos.dat", log}}, {"pos.dat"});
  ASSERT_GT(normal.result.out.size(), 100000u);
  TempDir dir;
  writeFile(dir.file("pos.dat"), log);

  const ProgramResult pipeline =
      runShell("{ \"$0\" pos.dat 2>program.err; echo $? >program.status; } | head -n 1",
               {dir.path().string(), {}, "", {}});

  EXPECT_EQ(pipeline.out, " file=pos.dat plot= F  antenna=Main\n");
  EXPECT_EQ(readFile(dir.file("program.status")), "2\n");
  EXPECT_EQ(withoutSourcePlace(readFile(dir.file("program.err"))),
            fatalReport(" (Unit 6)", "Broken pipe"));
  const auto files = filesIn(dir.path().string());
  for (const char* name :
       {"pos.pchk", "pointingProbePlot.dat", "pointingProbe.gnuplot", "switch.failures"}) {
    ASSERT_TRUE(files.count(name)) << name;
    EXPECT_TRUE(isWholeLinePrefix(files.at(name), normal.files.at(name))) << name;
    EXPECT_LT(files.at(name).size(), normal.files.at(name).size()) << name << " is complete";
  }
  EXPECT_FALSE(files.count("AnalysisFailures.All"));
}

}  // namespace
}  // namespace probe::testing
