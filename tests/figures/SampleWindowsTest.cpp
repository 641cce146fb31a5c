// The samples of switch windows from one reading of the plot data: each
// window with the sample just before and just after it, windows that
// overlap or leave gaps, and lines that are not the analysis's.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/PhaseLabel.h"
#include "figures/FiguresError.h"
#include "figures/SampleWindows.h"
#include "output/PlotLine.h"
#include "support/TempDir.h"

namespace probe::figures {
namespace {

using probe::testing::TempDir;
using probe::testing::writeFile;

// Plot data of 40 samples half a second apart from 100 s; the one at 110 s
// started a switch.
std::string plotData() {
  // The 40 samples run from 100.0 to 119.5 s, and the expected windows below rely on those two
  // ends.
  std::string data;
  for (int i = 0; i < 40; ++i) {
    // Halves are exact in binary, so the comparison with 110 holds for exactly one sample, i = 20.
    const double time = 100 + 0.5 * i;
    const PhaseLabel label =
        time == 110 ? PhaseLabel::NewPositionCommanded : PhaseLabel::AntennaMoving;
    char line[128];
    // The returned end bounds what is appended, so the line needs no terminating zero.
    char* end = plotLine::compose(line, time, 0.1 * i, -0.2, 0.3, text(label));
    data.append(line, end);
  }
  return data;
}

// Reduces a window to its times, which identify the samples because every time in the plot data is
// different.
std::vector<double> times(std::span<const PlotSample> samples) {
  std::vector<double> found;
  for (const PlotSample& sample : samples) found.push_back(sample.time);
  return found;
}

// Includes both ends: steps of 0.5 add up without rounding, so range(101.0, 103.5) gives six
// times, the last exactly 103.5.
std::vector<double> range(double first, double last) {
  std::vector<double> all;
  for (double t = first; t <= last; t += 0.5) all.push_back(t);
  return all;
}

TEST(SampleWindows, GivesEachWindowWithItsNeighbours) {
  struct Window {
    double from, to;
    std::vector<double> expected;
  };
  // From 101.2 to 103.0 the samples inside are 101.5 to 103.0; the neighbours extend that to 101.0
  // and 103.5. At either end of the data the missing neighbour is left out, and a window wholly
  // past the end gets just the last sample, 119.5.
  const std::pair<const char*, std::vector<Window>> cases[] = {
      {"one inside", {{101.2, 103.0, range(101.0, 103.5)}}},
      {"overlapping", {{101.2, 103.0, range(101.0, 103.5)}, {102.0, 104.0, range(101.5, 104.5)}}},
      {"with a gap", {{101.2, 103.0, range(101.0, 103.5)}, {110.0, 111.0, range(109.5, 111.5)}}},
      {"from before the first sample", {{90.0, 101.0, range(100.0, 101.5)}}},
      {"past the last sample", {{118.6, 125.0, range(118.5, 119.5)}}},
      {"beyond the samples", {{118.6, 125.0, range(118.5, 119.5)}, {130.0, 138.0, {119.5}}}},
  };
  for (const auto& [name, windows] : cases) {
    TempDir dir;
    writeFile(dir.file("plot.dat"), plotData());
    PlotDataReader reader(dir.file("plot.dat"));
    SampleWindows samples(reader);
    // All windows of a case share one reader, so an overlapping window needs samples already read
    // for the one before: the second starts at 101.5 although the first reached 103.5.
    for (const Window& window : windows) {
      EXPECT_EQ(times(samples.window(window.from, window.to)), window.expected) << name;
    }
  }
}

TEST(SampleWindows, KeepsTheColumnsAndTheSwitchSample) {
  TempDir dir;
  writeFile(dir.file("plot.dat"), plotData());
  PlotDataReader reader(dir.file("plot.dat"));
  SampleWindows samples(reader);
  // Only 110.0 lies inside; 109.5 and 110.5 come along as neighbours, which puts the switch sample
  // at index 1.
  const auto window = samples.window(109.9, 110.1);
  ASSERT_EQ(window.size(), 3u);
  EXPECT_FALSE(window[0].switchSample);
  EXPECT_TRUE(window[1].switchSample);
  EXPECT_EQ(window[1].numbersText(), "   110.000     2.00000    -0.20000     0.30000");
}

TEST(PlotDataReader, RefusesLinesThatAreNotTheAnalysis) {
  // In turn: no columns at all, an unknown phase, no phase, and a time of asterisks instead of a
  // number.
  const std::string lines[] = {
      "hello\n",
      "   110.000     2.00000    -0.20000     0.30000   some other phase\n",
      "   110.000     2.00000    -0.20000     0.30000\n",
      "  ********     2.00000    -0.20000     0.30000   antenna moving\n",
  };
  for (const std::string& line : lines) {
    TempDir dir;
    writeFile(dir.file("plot.dat"), line);
    // A new reader for each line, so that every refusal comes from the first call of next.
    PlotDataReader reader(dir.file("plot.dat"));
    PlotSample sample;
    EXPECT_THROW(reader.next(sample), FiguresError) << line;
  }
}

}  // namespace
}  // namespace probe::figures
