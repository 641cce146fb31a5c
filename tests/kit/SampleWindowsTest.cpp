// The samples of switch windows from one reading of the plot data: each
// window with the sample just before and just after it, windows that
// overlap or leave gaps, and lines that are not the analysis's.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "analysis/PhaseLabel.h"
#include "kit/finished/SampleWindows.h"
#include "output/PlotLine.h"
#include "support/TempDir.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

using probe::testing::TempDir;
using probe::testing::writeFile;

// Plot data of samples half a second apart at `times`; those at
// `switches` started a switch.
std::string plotData(const std::vector<double>& times, const std::vector<double>& switches) {
  std::string data;
  for (const double time : times) {
    // Exact comparison of doubles is enough here: the times are multiples of 0.5, which binary
    // floating point holds exactly. A switch time that is not among the samples, such as 102.2,
    // would label nothing.
    const bool isSwitch = std::find(switches.begin(), switches.end(), time) != switches.end();
    const PhaseLabel label =
        isSwitch ? PhaseLabel::NewPositionCommanded : PhaseLabel::AntennaMoving;
    char line[128];
    char* end = plotLine::compose(line, time, 0.1, -0.2, 0.3, text(label));
    // The text is taken by its two ends, from the buffer's start to the end compose returned, so
    // no terminating zero is relied on.
    data.append(line, end);
  }
  return data;
}

// Both ends are included, as steps of 0.5 add up without rounding: range(101, 103.5) gives six
// times, 101 to 103.5.
std::vector<double> range(double first, double last) {
  std::vector<double> all;
  for (double t = first; t <= last; t += 0.5) all.push_back(t);
  return all;
}

// Joins without sorting, so a second range that starts earlier makes the time jump back at the
// seam.
std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<double> times(std::span<const PlotSample> samples) {
  std::vector<double> found;
  for (const PlotSample& sample : samples) found.push_back(sample.time);
  return found;
}

TEST(SampleWindows, GivesEachSwitchItsOwnSamplesWithTheirNeighbours) {
  struct Switch {
    // The window asked for runs from `from` to `to`; `expected` also holds one neighbour on either
    // side where the data has one. For 101.5 to 103 that is 101 to 103.5.
    double time, from, to;
    std::vector<double> expected;
  };
  struct Case {
    const char* name;
    std::vector<double> times;
    std::vector<double> switches;
    std::vector<Switch> asked;
  };
  const std::vector<double> plain = range(100, 119.5);
  // An empty expectation means no sample labelled as a switch has exactly the time asked: 105 is
  // in the data but labelled as moving, and 102.2 is not there at all. Where the time jumps back,
  // the window ends at the jump: 101.5 to 106 gives 101 to 104 when the first part stops at 104.
  const Case cases[] = {
      {"one inside", plain, {102}, {{102, 101.5, 103, range(101, 103.5)}}},
      {"one after the other",
       plain,
       {102, 110},
       {{102, 101.5, 103, range(101, 103.5)}, {110, 109.5, 111, range(109, 111.5)}}},
      {"overlapping",
       plain,
       {102, 104},
       {{102, 101.5, 106, range(101, 106.5)}, {104, 103.5, 108, range(103, 108.5)}}},
      {"from before the first sample", plain, {100.5}, {{100.5, 99, 101, range(100, 101.5)}}},
      {"up to the last sample", plain, {119}, {{119, 118.5, 125, range(118, 119.5)}}},
      {"a switch sample the data has not", plain, {102}, {{105, 104.5, 106, {}}}},
      {"a switch sample at another time", plain, {102}, {{102.2, 101.5, 103, {}}}},
      {"the time jumps back: the same times of a later day",
       range(100, 109.5) + range(100, 109.5),
       {102, 104},
       {{102, 101.5, 106, range(101, 106.5)}, {104, 103.5, 108, range(103, 108.5)}}},
      {"the time jumps back inside a window",
       range(100, 104) + range(100, 109.5),
       {102},
       {{102, 101.5, 106, range(101, 104)}}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFile(dir.file("plot.dat"), plotData(c.times, c.switches));
    PlotDataReader reader(dir.file("plot.dat"));
    SampleWindows samples(reader);
    // One SampleWindows answers all of a case's switches in ascending order, so samples already
    // given must be available again: after the window up to 106.5, the overlapping one starts back
    // at 103.
    for (const Switch& s : c.asked) {
      EXPECT_EQ(times(samples.around(s.time, s.from, s.to)), s.expected) << c.name;
    }
  }
}

TEST(SampleWindows, KeepsTheColumnsAsPrinted) {
  TempDir dir;
  writeFile(dir.file("plot.dat"), plotData(range(100, 119.5), {110}));
  PlotDataReader reader(dir.file("plot.dat"));
  SampleWindows samples(reader);
  const auto window = samples.around(110, 109.9, 110.1);
  // Only 110 lies between 109.9 and 110.1; the neighbours 109.5 and 110.5 make three, which puts
  // the switch's sample at index 1.
  ASSERT_EQ(window.size(), 3u);
  EXPECT_TRUE(window[1].switchSample);
  EXPECT_EQ(window[1].numbersText(), "   110.000     0.10000    -0.20000     0.30000");
}

TEST(PlotDataReader, RefusesLinesThatAreNotTheAnalysis) {
  const std::string lines[] = {
      "hello\n",
      "   110.000     2.00000    -0.20000     0.30000   some other phase\n",
      "   110.000     2.00000    -0.20000     0.30000\n",
      "  ********     2.00000    -0.20000     0.30000   antenna moving\n",
  };
  for (const std::string& line : lines) {
    TempDir dir;
    writeFile(dir.file("plot.dat"), line);
    // A new file and reader for each line, so the error must come from the first read and not from
    // what an earlier line left behind.
    PlotDataReader reader(dir.file("plot.dat"));
    PlotSample sample;
    EXPECT_THROW(reader.next(sample), CommandError) << line;
  }
}

}  // namespace
}  // namespace probe
