// The histogram panel counts settle times into bins itself; gnuplot only
// draws the boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/gnuplot/HistogramPanel.h"

namespace probe {
namespace {

// The "centre count" lines of the panel's $bins block.
std::vector<std::string> binLines(const std::string& commands) {
  std::vector<std::string> lines;
  const std::size_t start = commands.find("$bins << EOD\n");
  if (start == std::string::npos) return lines;
  std::size_t at = start + 13;
  for (std::size_t end; (end = commands.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = commands.substr(at, end - at);
    if (line == "EOD") break;
    lines.push_back(line);
  }
  return lines;
}

TEST(HistogramPanel, ATimeOnABinsEdgeOpensThatBin) {
  // 0.3 / 0.1 and 0.7 / 0.1 fall just short of whole numbers in floating point.
  const std::vector<double> times = {0.3, 0.299, 0.7, 0.0, 1.5, 1.599};
  EXPECT_EQ(binLines(histogramPanel(times, "t", 0.1, std::nullopt)),
            (std::vector<std::string>{"0.0500 1", "0.2500 1", "0.3500 1", "0.7500 1", "1.5500 2"}));
}

TEST(HistogramPanel, PanelsSideBySideShareTheirAxes) {
  const std::vector<double> narrow = {1.0, 1.0};
  const std::vector<double> wide = {1.0, 2.45, 2.45, 2.45};
  const HistogramMark mark{1.5, "specified settle time 1.5 s"};
  const HistogramAxes shared =
      histogramAxes(narrow, 0.1, mark).with(histogramAxes(wide, 0.1, mark));
  EXPECT_DOUBLE_EQ(shared.right, 2.6);  // the last bar's bin and one more
  EXPECT_EQ(shared.most, 3);
  const std::string alone = histogramPanel(narrow, "t", 0.1, mark);
  const std::string together = histogramPanel(narrow, "t", 0.1, mark, shared);
  EXPECT_NE(alone.find("set xrange [0:1.700]"), std::string::npos) << alone;
  EXPECT_NE(together.find("set xrange [0:2.600]"), std::string::npos) << together;
  EXPECT_NE(together.find("set yrange [0:5]"), std::string::npos) << together;
}

}  // namespace
}  // namespace probe
