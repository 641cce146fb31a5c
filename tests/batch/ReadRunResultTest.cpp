// What the batch reads back from a run folder, checked on the files of real
// runs (the whole-run cases' expected outputs): every figure as the program
// printed it, the simple averages that only the console shows, and nothing
// invented for a run that ended early or never completed.

#include <gtest/gtest.h>

#include <filesystem>

#include "batch/gather/ReadRunResult.h"
#include "batch/plan/RunFolderFiles.h"
#include "batch/run/RunMarker.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace probe {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A run folder laid out as a worker leaves it (but its marker), from one
// whole-run case.
void layOutCase(const fs::path& runFolder, const std::string& caseName) {
  const fs::path expected =
      fs::path(testing::sourceDirectory()) / "tests/e2e/cases" / caseName / "expected";
  fs::copy_file(expected / "files/position.pchk", runFolder / "position.pchk");
  fs::copy_file(expected / "stdout", runFolder / batchFile::console);
  fs::copy_file(expected / "files/AnalysisFailures.All", runFolder / runFiles::failureLog);
  testing::writeFile((runFolder / batchFile::errors).string(), "");
}

RunMarker finished(int status, std::optional<int> figuresStatus = {}) {
  RunMarker marker;
  marker.status = status;
  marker.figuresStatus = figuresStatus;
  marker.settings = "program words:";
  return marker;
}

struct Expected {
  std::string caseName;
  std::vector<std::string> figures;  // total .. rms failures, as in summary.csv
  std::string failureLine;
};

std::vector<std::string> figuresOf(const RunResult& r) {
  return {r.switchesTotal, r.switchesConsidered, r.meanAzimuth,     r.meanElevation,
          r.positionAngle, r.settleErrorAverage, r.settleErrorRms,  r.windowRmsAverage,
          r.windowRmsRms,  r.peakFailures,       r.stayPutFailures, r.rmsFailures};
}

TEST(readRunResult, ReadsEveryFigureAsPrinted) {
  const Expected cases[] = {
      {"main_three_switches",
       {"3", "3", "180.00", "46.00", "90", "1.5344", "2.5920", "0.5841", "0.7229", "1", "1", "2"},
       " 1 1 2    position.dat"},
      // Only even switches: the averages are over half of them.
      {"even_only",
       {"4", "2", "180.00", "46.50", "270", "0.0573", "0.0581", "0.5714", "0.7733", "0", "0", "1"},
       " 0 0 1    position.dat"},
      {"no_switches",
       {"0", "0", "NaN", "NaN", "0", "NaN", "NaN", "NaN", "NaN", "0", "0", "0"},
       " 0 0 0    position.dat"},
  };
  for (const Expected& c : cases) {
    TempDir run;
    layOutCase(run.path(), c.caseName);
    const RunResult result = readRunResult(run.path(), "position.dat", finished(0), "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(figuresOf(result), c.figures) << c.caseName;
    EXPECT_EQ(result.failureLogLines, std::vector<std::string>{c.failureLine});
    EXPECT_EQ(result.lastError, "");
  }
}

TEST(readRunResult, FailedRunShowsItsErrorAndNoFigures) {
  // A log read only in part (its decompressor failed half-way) still gives
  // a whole report: its figures are of part of the log.
  TempDir run;
  layOutCase(run.path(), "main_three_switches");
  testing::writeFile(run.file(std::string(batchFile::errors)),
                     "gzip: stdin: unexpected end of file\n\n");
  const RunResult result = readRunResult(run.path(), "position.dat", finished(1), "");
  EXPECT_EQ(result.status, 1);
  for (const std::string& figure : figuresOf(result)) EXPECT_EQ(figure, "");
  EXPECT_TRUE(result.failureLogLines.empty());
  EXPECT_EQ(result.lastError, "gzip: stdin: unexpected end of file");
  EXPECT_TRUE(result.hasReport);
}

TEST(readRunResult, RunWithoutACurrentMarkerShowsNothingOfItsFolder) {
  TempDir run;
  layOutCase(run.path(), "main_three_switches");
  const RunResult result =
      readRunResult(run.path(), "position.dat", std::nullopt, "not run: the batch was interrupted");
  EXPECT_FALSE(result.status);
  for (const std::string& figure : figuresOf(result)) EXPECT_EQ(figure, "");
  EXPECT_TRUE(result.failureLogLines.empty());
  EXPECT_FALSE(result.hasReport || result.hasConsole || result.hasFigures);
  EXPECT_EQ(result.lastError, "not run: the batch was interrupted");
  EXPECT_FALSE(result.endedWell());
}

TEST(readRunResult, MarkerKeepsWhatTheRunDependedOn) {
  TempDir run;
  RunMarker marker = finished(0, 2);
  marker.settings = "program words: obx 40; figures";
  marker.programs = "0123456789abcdef fedcba9876543210";
  marker.log = FileStamp{1234, 1700000000123456789};
  marker.files = {{"night.pchk", FileStamp{10, 20}}, {"console.txt", std::nullopt}};
  writeMarker(run.path(), marker);
  const std::optional<RunMarker> read = readMarker(run.path());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, 0);
  EXPECT_EQ(read->figuresStatus, 2);
  EXPECT_EQ(read->settings, marker.settings);
  EXPECT_EQ(read->programs, marker.programs);
  EXPECT_EQ(read->log, marker.log);
  EXPECT_EQ(read->files, marker.files);
  EXPECT_FALSE(read->endedWell());

  // A marker cut short, or of another kind, is none.
  const std::string whole = testing::readFile(run.file(std::string(batchFile::runMarker)));
  for (const std::size_t cut : {std::size_t{0}, std::size_t{10}, whole.find("log "), whole.size() - 1}) {
    testing::writeFile(run.file(std::string(batchFile::runMarker)), whole.substr(0, cut));
    EXPECT_FALSE(readMarker(run.path())) << cut;
  }
  testing::writeFile(run.file(std::string(batchFile::runMarker)), "0\n\nprogram words:\n");
  EXPECT_FALSE(readMarker(run.path()));
}

}  // namespace
}  // namespace probe
