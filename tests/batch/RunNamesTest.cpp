// The names a log gets in the output folder: a run folder of its own, and a
// name in it that the program reads as a file, keeps whole, and reports on
// without meeting any other file of the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "batch/plan/RunNames.h"
#include "kit/program/ProgramLogName.h"
#include "support/Logs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace probe {
namespace {

struct Case {
  std::string path;
  Compression compression;
  std::string logName;
  std::string folderStart;  // before the hash
};

TEST(RunNames, CleanShortNamesTheProgramTakesAsFiles) {
  const Case cases[] = {
      {"/a/night1.dat", Compression::none, "night1.dat", "night1.dat-"},
      {"/a/night1.dat.gz", Compression::gzip, "night1.dat", "night1.dat.gz-"},
      {"/a/night1.DAT.XZ", Compression::xz, "night1.DAT", "night1.DAT.XZ-"},
      {"/a/evening 2.dat", Compression::none, "evening_2.dat", "evening_2.dat-"},
      {"/a/-x.dat", Compression::none, "-x.dat", "_x.dat-"},
      {"/a/40", Compression::none, "40.dat", "40-"},
      {"/a/h $x `id`;\"q'\n.dat", Compression::none, "h__x__id___q__.dat", "h__x__id___q__.dat-"},
      {"/a/caf\xc3\xa9.dat", Compression::none, "caf__.dat", "caf__.dat-"},
      // Names of the run's own files, and of reports, are moved aside.
      {"/a/switch.failures", Compression::none, "log_switch.failures", "switch.failures-"},
      {"/a/pointingProbePlot.dat.zst", Compression::zstd, "log_pointingProbePlot.dat",
       "pointingProbePlot.dat.zst-"},
      {"/a/console.txt", Compression::none, "log_console.txt", "console.txt-"},
      {"/a/complete", Compression::none, "complete.dat", "complete-"},
      {"/a/completed.dat", Compression::none, "completed.dat", "completed.dat-"},
      {"/a/old.pchk", Compression::none, "old.pchk.log", "old.pchk-"},
      {"/a/" + std::string(70, 'n') + ".dat", Compression::none, std::string(36, 'n') + ".dat",
       std::string(36, 'n') + ".dat-"},
  };
  for (const Case& c : cases) {
    const RunNames names = runNamesFor(c.path, c.compression);
    EXPECT_EQ(names.logName, c.logName) << c.path;
    EXPECT_TRUE(names.folder.starts_with(c.folderStart)) << names.folder;
    EXPECT_EQ(names.folder.size(), c.folderStart.size() + 12) << names.folder;
  }
}

TEST(RunNames, OneFolderPerLogTheSameInEveryBatch) {
  const std::string paths[] = {"/archive/2024/01/night.dat", "/archive/2024/02/night.dat",
                               "/archive/2024/01/night_dat", "/archive/2024/01/night.dat.gz"};
  std::set<std::string> folders;
  for (const std::string& path : paths) {
    const RunNames names = runNamesFor(path, compressionOf(path));
    EXPECT_TRUE(folders.insert(names.folder).second) << path;
    EXPECT_EQ(runNamesFor(path, compressionOf(path)).folder, names.folder);
  }
}

TEST(RunNames, ReportNamedAsTheProgramNamesIt) {
  // The program itself, run in a folder as a worker runs it, tells.
  for (const std::string& logName : std::vector<std::string>{
           "night1.dat", "run.1.dat", "-x.dat", "old.pchk.log", "log_console.txt", "40.dat",
           std::string(36, 'n') + ".dat", "h__x__id___q__.dat"}) {
    testing::TempDir run;
    testing::writeFile(run.file(logName), testing::threeSwitchLog());
    testing::ProgramRun program;
    program.workingDirectory = run.path().string();
    program.arguments = {"./" + logName};
    const testing::ProgramResult result = testing::runProgram(program);
    ASSERT_EQ(result.status, 0) << logName << ": " << result.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(run.path() / programReportName(logName)))
        << logName;
  }
}

}  // namespace
}  // namespace probe
