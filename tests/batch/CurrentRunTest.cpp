// A finished run is kept only while everything it depended on is as it was:
// the log, the settings, the build of the programs and the run's own files.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "batch/plan/RunFolderFiles.h"
#include "batch/run/CurrentRun.h"
#include "support/TempDir.h"

namespace probe {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::writeFile;

// A run folder, its log, its plan and its marker, all in agreement, so that currentMarker()
// accepts the run until a test changes something. The member order matters: folder is built from
// the path of dir, which must therefore be declared before it.
struct FinishedRun {
  TempDir dir;
  fs::path folder = dir.path() / "runs" / "night.dat-0123456789ab";
  BatchPlan plan;
  PlannedLog log;

  FinishedRun() {
    fs::create_directories(folder);
    log = {(dir.path() / "night.dat").string(), "night.dat-0123456789ab", "night.dat",
           Compression::none, "night.dat"};
    writeFile(log.path, "a log\n");
    plan.programWords = {"obx"};
    plan.programs = "0123456789abcdef";
    plan.logs = {log};
    for (const char* name : {"night.pchk", "console.txt", "errors.txt", "switch.failures",
                             "pointingProbePlot.dat", "AnalysisFailures.All"}) {
      writeFile((folder / name).string(), "what the run wrote\n");
    }
    // The marker comes last because it records the stamps of the log and the run's files; a write
    // to one of them after this point would make the marker out of date.
    RunMarker marker;
    marker.settings = settingsOf(plan, log);
    marker.programs = plan.programs;
    marker.log = fileStampOf(log.path);
    marker.files = runFileStamps(folder, log.logName, false);
    writeMarker(folder, marker);
  }
};

// A moment later than any file written so far.
void touchLater(const fs::path& file) {
  // Moves the file's own time on by a second instead of taking the clock's, so the case does not
  // depend on how fast the test runs. Size and content stay, which leaves the time as the one
  // difference.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
}

TEST(currentMarker, GoneOnceAnythingTheRunDependedOnChanged) {
  struct Case {
    const char* change;
    std::function<void(FinishedRun&)> make;
  };
  // Where a case changes r.plan, no file is touched: the marker on disk still holds the old
  // settings or build and must be refused against the new plan.
  const Case cases[] = {
      {"the log rewritten", [](FinishedRun& r) { writeFile(r.log.path, "a longer log\n"); }},
      {"the log touched", [](FinishedRun& r) { touchLater(r.log.path); }},
      {"the log removed", [](FinishedRun& r) { fs::remove(r.log.path); }},
      {"the report cut", [](FinishedRun& r) { fs::resize_file(r.folder / "night.pchk", 4); }},
      {"the report removed", [](FinishedRun& r) { fs::remove(r.folder / "night.pchk"); }},
      {"the console touched", [](FinishedRun& r) { touchLater(r.folder / "console.txt"); }},
      {"the plot data removed", [](FinishedRun& r) { fs::remove(r.folder / "pointingProbePlot.dat"); }},
      {"other program words", [](FinishedRun& r) { r.plan.programWords = {"main"}; }},
      {"figures asked for", [](FinishedRun& r) { r.plan.figures = true; }},
      {"another build", [](FinishedRun& r) { r.plan.programs = "fedcba9876543210"; }},
      {"the marker removed", [](FinishedRun& r) { fs::remove(r.folder / batchFile::runMarker); }},
  };
  {
    // Without this check, a currentMarker() that refused every run would pass all the cases below.
    FinishedRun unchanged;
    EXPECT_TRUE(currentMarker(unchanged.folder, unchanged.log, unchanged.plan));
  }
  for (const Case& c : cases) {
    // The changes are not undone, so each case starts from a new run.
    FinishedRun run;
    c.make(run);
    EXPECT_FALSE(currentMarker(run.folder, run.log, run.plan)) << c.change;
  }
}

}  // namespace
}  // namespace probe
