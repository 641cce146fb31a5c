// The plan carries every name to the workers: it must give back exactly
// what was written, whatever bytes the names hold, and refuse a damaged file.

#include <gtest/gtest.h>

#include "batch/plan/BatchPlan.h"
#include "support/TempDir.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

using testing::TempDir;

BatchPlan hostilePlan() {
  BatchPlan plan;
  plan.programWords = {"obx", "40", "odd"};
  plan.figures = true;
  plan.band = 2.5;
  plan.program = "/opt/{}/bin/pointingRecoveryProbe";
  plan.figuresCommand = "/opt/{=$_=\"E\"=}/pointingProbeFigures";
  plan.programs = "0123456789abcdef fedcba9876543210";
  plan.logs = {
      {"/archive/h $x `id` ;\"q'\nnl.dat", "h__x__id___q__nl.dat-0123456789ab", "h__x.dat",
       Compression::none, "h $x `id` ;\"q'\nnl.dat (2026-03-01)"},
      {"/archive/-x.dat.gz", "_x.dat.gz-0123456789ab", "-x.dat", Compression::gzip, "-x.dat"},
      {"/a/\t\r\\.zst", "f", "l", Compression::zstd, ""},
  };
  return plan;
}

TEST(BatchPlan, GivesBackEveryNameAsWritten) {
  TempDir dir;
  const BatchPlan plan = hostilePlan();
  writePlan(dir.file("plan"), plan);
  const BatchPlan read = readPlan(dir.file("plan"));
  EXPECT_EQ(read.programWords, plan.programWords);
  EXPECT_EQ(read.figures, plan.figures);
  EXPECT_EQ(read.band, plan.band);
  EXPECT_EQ(read.program, plan.program);
  EXPECT_EQ(read.figuresCommand, plan.figuresCommand);
  EXPECT_EQ(read.programs, plan.programs);
  ASSERT_EQ(read.logs.size(), plan.logs.size());
  for (std::size_t i = 0; i < plan.logs.size(); ++i) {
    EXPECT_EQ(read.logs[i].path, plan.logs[i].path);
    EXPECT_EQ(read.logs[i].folder, plan.logs[i].folder);
    EXPECT_EQ(read.logs[i].logName, plan.logs[i].logName);
    EXPECT_EQ(read.logs[i].compression, plan.logs[i].compression);
    EXPECT_EQ(read.logs[i].shownName, plan.logs[i].shownName);
  }
  // With figures, a log's title is part of what its run was made with: the
  // same title keeps the run, another redoes it; without figures no title
  // is drawn and none counts.
  const std::string settings = settingsOf(read, read.logs[0]);
  EXPECT_TRUE(settings.starts_with("program words: obx 40 odd; figures titled ")) << settings;
  EXPECT_TRUE(settings.ends_with("; band 2.5")) << settings;
  EXPECT_EQ(settings, settingsOf(plan, plan.logs[0]));
  EXPECT_NE(settings, settingsOf(read, read.logs[1]));
  BatchPlan plain = read;
  plain.figures = false;
  EXPECT_EQ(settingsOf(plain, read.logs[0]), "program words: obx 40 odd; band 2.5");
  EXPECT_EQ(settingsOf(plain, read.logs[0]), settingsOf(plain, read.logs[1]));
}

TEST(BatchPlan, RefusesADamagedPlan) {
  TempDir dir;
  writePlan(dir.file("plan"), hostilePlan());
  const std::string whole = testing::readFile(dir.file("plan"));
  for (const std::size_t cut :
       {std::size_t{0}, std::size_t{10}, whole.size() / 2, whole.size() - 1}) {
    testing::writeFile(dir.file("cut"), whole.substr(0, cut));
    EXPECT_THROW(readPlan(dir.file("cut")), CommandError) << cut;
  }
  testing::writeFile(dir.file("longer"), whole + "extra");
  EXPECT_THROW(readPlan(dir.file("longer")), CommandError);
  EXPECT_THROW(readPlan(dir.file("missing")), CommandError);
}

}  // namespace
}  // namespace probe
