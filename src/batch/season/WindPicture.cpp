/*
 * Builds, as one string, a gnuplot script that plots one group's settle times against wind speed.
 * Two inline data blocks come first, the points and the medians, and the plot command at the end
 * reads them by name. The points come from the table and the medians from the rows passed in,
 * where the group is matched by its name, so both should stem from the same table.
 */
#include "batch/season/WindPicture.h"

#include <algorithm>
#include <cmath>

#include "kit/gnuplot/GnuplotNumber.h"
#include "kit/gnuplot/SvgTerminal.h"
#include "kit/page/VisibleText.h"
#include "output/GnuplotQuote.h"

namespace probe {

std::string windPictureScript(const WindTable& table, std::span<const WindRow> rows,
                              std::size_t group) {
  const std::string& name = table.groups()[group];
  const WindTable::Points& points = table.points(group);
  // The axis reaches past the last bin's edge and the strongest wind.
  double right = windBins.back().low + 3;
  for (const WindPoint& p : points.points) right = std::max(right, p.windSpeed);
  // With no wind above 15 m/s the axis ends at ceil(15 * 1.05) = 16; a strongest wind of 20 m/s
  // gives 21.
  right = std::ceil(right * 1.05);

  std::string script = svgTerminal(900, 500);
  // The drawing goes to standard output, which is the new picture.
  script += "set output\nset encoding utf8\n";
  script += "$switches << EOD\n";
  for (const WindPoint& p : points.points) {
    script += gnuplotNumber(p.windSpeed, 3) + " " + gnuplotNumber(p.settleTime, 3) + "\n";
  }
  // Each bin's median as a segment across the bin, a blank line between.
  script += "EOD\n$medians << EOD\n";
  bool anyMedian = false;
  for (const WindRow& row : rows) {
    // A bin whose switches have no settle time has no median, and so no segment.
    if (row.group != name || !row.settleTimeP50) continue;
    anyMedian = true;
    const WindBin& bin = windBins[row.bin];
    const std::string median = gnuplotNumber(*row.settleTimeP50, 6);
    // The last bin has no upper end, so its segment runs to the right edge of the axis: infinity
    // is no coordinate to draw to.
    script += gnuplotNumber(bin.low, 1) + " " + median + "\n" +
              gnuplotNumber(std::isfinite(bin.high) ? bin.high : right, 1) + " " + median + "\n\n";
  }
  script += "EOD\n";

  std::string title = "Settle time against wind speed: " + gnuplotQuote(visibleText(name)) + ", " +
                      std::to_string(points.settledSwitches) + " settled switches";
  if (points.pointStride > 1) title += ", one in " + std::to_string(points.pointStride) + " shown";
  script += "set title \"" + title + "\"\n";
  script += "set xlabel \"wind speed (m/s)\"\nset ylabel \"settle time (s)\"\n";
  script += "set grid\nset key top left\n";
  script += "set xrange [0:" + gnuplotNumber(right, 0) + "]\n";
  // The first bin is skipped, as its lower edge is 0, where the axis itself begins.
  for (std::size_t b = 1; b < windBins.size(); ++b) {
    script += "set arrow from first " + gnuplotNumber(windBins[b].low, 1) + ", graph 0 to first " +
              gnuplotNumber(windBins[b].low, 1) + ", graph 1 nohead dt 3 lc rgb \"#777777\"\n";
  }
  // Without points gnuplot has nothing to scale the y axis by, so the range is fixed and a label
  // takes the place of the data. Plotting NaN still makes gnuplot produce a picture.
  if (points.points.empty()) {
    return script +
           "set yrange [0:1]\nset label 1 \"no settled switch with a wind speed\" at graph 0.5, "
           "graph 0.5 center\nplot NaN notitle\n";
  }
  script += "set yrange [0:*]\n";
  std::string plot =
      "plot $switches using 1:2 with points pt 7 ps 0.4 lc rgb \"#1f5fae\" title \"switch\"";
  // An empty block is kept out of the plot command, and its entry out of the key.
  if (anyMedian) {
    plot += ", $medians using 1:2 with lines lw 3 lc rgb \"#c81e1e\" title \"median of its bin\"";
  }
  return script + plot + "\n";
}

}  // namespace probe
