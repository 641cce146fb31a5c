// A run folder's inventory: one list of its files, from which both the names
// a log may not take and the files its marker stamps come.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "batch/plan/RunFolderFiles.h"
#include "batch/plan/RunNames.h"

namespace probe {
namespace {

TEST(RunFolderFiles, NoLogIsNamedLikeAFileOfItsRunFolder) {
  std::set<std::string_view> names;
  for (const RunFolderFile& file : runFolderFiles) {
    EXPECT_TRUE(names.insert(file.name).second) << file.name << " twice";
    EXPECT_TRUE(isRunFile(file.name)) << file.name;
    for (const Compression compression : {Compression::none, Compression::gzip}) {
      const std::string path =
          "/archive/" + std::string(file.name) + (compression == Compression::gzip ? ".gz" : "");
      const RunNames run = runNamesFor(path, compression);
      EXPECT_FALSE(isRunFile(run.logName)) << path << ": " << run.logName;
    }
  }
  for (const char* other : {"night.dat", "switches.csv.bak", "Complete", "figures.dat"}) {
    EXPECT_FALSE(isRunFile(other)) << other;
  }
}

// The marker's stamps, in the order the markers of earlier batches hold them,
// so that an upgrade adds only what is new (log-start.csv, which runs of an
// older build lack and so are redone).
TEST(RunFolderFiles, TheMarkerStampsWhatTheBatchReadsBack) {
  const std::vector<std::string> read{
      "night.pchk",           "pointingProbePlot.dat", "switch.failures",
      "AnalysisFailures.All", "console.txt",           "errors.txt",
      "switches.csv",         "spectrum.csv",          "spectrum-bands.csv",
      "log-start.csv"};
  EXPECT_EQ(stampedRunFiles("night.pchk", false), read);
  std::vector<std::string> withFigures = read;
  withFigures.push_back("figures/index.html");
  EXPECT_EQ(stampedRunFiles("night.pchk", true), withFigures);
}

}  // namespace
}  // namespace probe
