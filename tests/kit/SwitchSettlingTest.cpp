// How each switch settled, worked out by hand on small runs: the samples
// after the switch up to the end of its RMS window, their times compared in
// whole milliseconds as the plot data prints them, the errors as printed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "kit/settling/SwitchMeasures.h"
#include "kit/settling/SwitchesCsv.h"
#include "support/TempDir.h"

namespace probe {
namespace {

using probe::testing::readFile;
using probe::testing::TempDir;

struct Sample {
  double time;   // s, as the plot data prints it
  double error;  // arcsec
};

// A sample line's numbers as the plot data prints them.
PlotSample plotSample(const Sample& s) {
  PlotSample sample;
  char text[PlotSample::numbersWidth + 1];
  std::snprintf(text, sizeof text, "%10.3f%12.5f%12.5f%12.5f", s.time, 0.1, -0.2, s.error);
  std::copy_n(text, PlotSample::numbersWidth, sample.numbers.data());
  sample.time = s.time;
  sample.timeMs = std::llround(s.time * 1000);
  return sample;
}

struct HandRun {
  const char* label;
  const char* antennaType;
  double switchTime;
  std::vector<Sample> samples;  // as SampleWindows gives them: the switch's own too
  bool cutShort;
  std::optional<long long> entryMs, settleMs, halfMs;
  std::optional<std::string> maxAfterEntry;
};

void PrintTo(const HandRun& run, std::ostream* out) { *out << run.label; }

SwitchRecord recordOf(const HandRun& run) {
  SwitchRecord record;
  record.number = 3;
  char time[16];
  std::snprintf(time, sizeof time, "%11.3f", run.switchTime);
  record.report.time = Printed::of(time);
  record.report.settled = true;
  record.report.totalError = Printed::of("  0.5000");
  record.report.windowed = !run.cutShort;
  if (!run.cutShort) record.verdicts = SwitchVerdicts{"   3", true, true};
  return record;
}

class Settling : public ::testing::TestWithParam<HandRun> {};

TEST_P(Settling, FromTheSwitchSamples) {
  const HandRun& run = GetParam();
  std::vector<PlotSample> samples;
  for (const Sample& s : run.samples) samples.push_back(plotSample(s));
  const SwitchSettling settling =
      measuresOf(recordOf(run), samples, windowEndMsFor(run.antennaType), defaultSettlingBand)
          .settling;
  EXPECT_EQ(settling.entryMs, run.entryMs);
  EXPECT_EQ(settling.settleMs, run.settleMs);
  EXPECT_EQ(settling.halfMs, run.halfMs);
  EXPECT_EQ(settling.maxErrorAfterEntry, run.maxAfterEntry);
}

INSTANTIATE_TEST_SUITE_P(HandMadeRuns, Settling,
                         ::testing::Values(
                             // Never within 3 arcsec; halved at 0.2 s.
                             HandRun{
                                 "NeverSettles",
                                 "Main",
                                 100.0,
                                 {{100.0, 8}, {100.1, 9}, {100.2, 4.5}, {103.9, 3.5}, {104.0, 3.1}},
                                 false,
                                 std::nullopt,
                                 std::nullopt,
                                 200,
                                 std::nullopt},
                             // In at 0.2 s (where the first sample's 6 arcsec are halved too), out
                             // again at 0.3 s, back for good at 0.4 s; the largest error after the
                             // entry is the excursion.
                             HandRun{"SettlesLeavesAndSettlesAgain",
                                     "Main",
                                     100.0,
                                     {{99.9, 0},
                                      {100.0, 9},
                                      {100.1, 6},
                                      {100.2, 2},
                                      {100.3, 3.2},
                                      {100.4, 1},
                                      {104.0, 0.5},
                                      {104.1, 9}},
                                     false,
                                     200,
                                     400,
                                     200,
                                     "3.20000"},
                             // Exactly at the band counts as within it.
                             HandRun{"ExactlyAtTheBand",
                                     "Main",
                                     100.0,
                                     {{100.1, 7}, {100.2, 3}, {100.3, 3}},
                                     false,
                                     200,
                                     200,
                                     200,
                                     "3.00000"},
                             // Cut short: no settle time, the rest as far as the samples go.
                             HandRun{"CutShort",
                                     "Main",
                                     100.0,
                                     {{100.1, 7}, {100.2, 1}, {100.3, 2}},
                                     true,
                                     200,
                                     std::nullopt,
                                     200,
                                     "2.00000"},
                             // One sample: within the band, and half of itself only when zero.
                             HandRun{"SingleSample",
                                     "Main",
                                     100.0,
                                     {{100.048, 1.5}},
                                     false,
                                     48,
                                     48,
                                     std::nullopt,
                                     std::nullopt},
                             // The compact type's window ends 4.3 s after the switch: the sample at
                             // 4.3 s belongs to the switch and undoes the settling, 4.301 s not.
                             HandRun{"CompactWindow",
                                     "OBX ",
                                     100.0,
                                     {{100.1, 1}, {104.0, 1}, {104.3, 4}, {104.301, 1}},
                                     false,
                                     100,
                                     std::nullopt,
                                     std::nullopt,
                                     "4.00000"},
                             HandRun{"MainWindow",
                                     "Main",
                                     100.0,
                                     {{100.1, 1}, {104.0, 1}, {104.3, 4}},
                                     false,
                                     100,
                                     100,
                                     std::nullopt,
                                     "1.00000"},
                             // Already within the band at the first sample after the switch.
                             HandRun{"FirstSampleInside",
                                     "Main",
                                     100.0,
                                     {{100.0, 9}, {100.048, 2}, {100.096, 0.5}},
                                     false,
                                     48,
                                     48,
                                     96,
                                     "0.50000"},
                             // Times compared in whole milliseconds as printed, past midnight too.
                             HandRun{"AfterMidnight",
                                     "Main",
                                     86399.9,
                                     {{86399.9, 9}, {86400.0, 6}, {86403.9, 2}},
                                     false,
                                     4000,
                                     4000,
                                     4000,
                                     std::nullopt}));

// The step runs from the switch's own sample to the end of its RMS window;
// without that sample, or without a printed switch time, there is none.
TEST(SwitchMeasures, StepFromTheSwitchsOwnSample) {
  struct Case {
    const char* label;
    const char* time;      // the switch time as the report printed it
    bool ownSample;        // the switch's sample is labelled as such
    std::size_t steps;     // samples of the step
    bool measured;         // a switch time to measure from
  };
  const Case cases[] = {
      {"OwnSampleStartsTheStep", "  43215.120", true, 3, true},
      {"NoOwnSampleNoStep", "  43215.120", false, 0, true},
      {"NoTimeNothingMeasured", "***********", true, 0, false},
  };
  for (const Case& c : cases) {
    std::vector<PlotSample> samples{plotSample({43215.072, 9}), plotSample({43215.12, 6}),
                                    plotSample({43216.656, 2.5}), plotSample({43219.12, 1}),
                                    plotSample({43219.168, 1})};
    samples[1].switchSample = c.ownSample;
    SwitchRecord record;
    record.number = 1;
    record.report.time = Printed::of(c.time);
    const SwitchMeasures measures =
        measuresOf(record, samples, windowEndMsFor("Main"), defaultSettlingBand);
    EXPECT_EQ(measures.switchMs.has_value(), c.measured) << c.label;
    EXPECT_EQ(measures.step.size(), c.steps) << c.label;
    EXPECT_EQ(measures.response.axis.has_value(), c.steps > 0) << c.label;
    if (!measures.step.empty()) {
      EXPECT_EQ(measures.step.front().ms, 43215120) << c.label;
    }
    EXPECT_EQ(measures.settling.entryMs.has_value(), c.measured) << c.label;
  }
}

TEST(SwitchesCsv, RowsAsPeoplesToolsReadThem) {
  TempDir dir;
  SwitchesCsv table(dir.file("switches.csv"), "Main", defaultSettlingBand);
  HandRun run{"",   "Main", 43215.12,    {{43215.168, 5}, {43216.656, 2.5}}, false, 1536,
              1536, 1536,   std::nullopt};
  SwitchRecord record = recordOf(run);
  record.report.step = Printed::of("  1.50");
  record.report.azimuth = Printed::of("  225.000");
  record.report.elevation = Printed::of("   30.000");
  record.report.azError = Printed::of("  0.3000");
  record.report.elError = Printed::of(" -0.4000");
  record.report.totalRms = Printed::of("********");
  // The switch's own sample starts its step: the elevation's error, the
  // larger, stays where it was.
  std::vector<PlotSample> samples{plotSample({43215.12, 6})};
  samples.front().switchSample = true;
  for (const Sample& s : run.samples) samples.push_back(plotSample(s));
  table.add(record, samples);
  record.number = 4;
  record.verdicts.reset();
  record.report.windowed = false;
  record.report.stayPutFailure = Printed::of("1.752");
  table.add(record, samples);
  table.close();
  EXPECT_EQ(readFile(dir.file("switches.csv")),
            "switch,time_s,parity,step_distance_deg,azimuth_deg,elevation_deg,"
            "settle_error_azimuth_arcsec,settle_error_elevation_arcsec,settle_error_total_arcsec,"
            "window_rms_azimuth_arcsec,window_rms_elevation_arcsec,window_rms_total_arcsec,"
            "peak_passed,stay_put_passed,rms_passed,cut_short,entry_time_s,settle_time_s,"
            "half_time_s,max_error_after_entry_arcsec,step_axis,step_arcsec,dead_time_s,"
            "slew_rate_peak_deg_s,overshoot_arcsec,overshoot_percent,overshoot_time_s,"
            "damping_ratio\r\n"
            "3,43215.120,odd,1.50,225.000,30.000,0.3000,-0.4000,0.5000,,,,TRUE,TRUE,TRUE,FALSE,"
            "1.536,1.536,1.536,,elevation,0.2,,0,0,0,,\r\n"
            "4,43215.120,even,1.50,225.000,30.000,0.3000,-0.4000,0.5000,,,,TRUE,FALSE,,TRUE,"
            "1.536,,1.536,,elevation,0.2,,0,0,0,,\r\n");
}

}  // namespace
}  // namespace probe
