/*
 * Writes gnuplot scripts as text from figures already gathered in a Season, then hands them one
 * after another to PictureDrawings, which draws them into the output folder. The three script
 * builders share the terminal preamble and take the Season as read only, so each can be called
 * alone. Their data travels inside the script: histogramPanel supplies the histograms, while the
 * trend and error plots read named data blocks. Per-log vectors are indexed by the log numbers in
 * the LogAxis, so both must describe the same logs.
 */
#include "batch/gather/SeasonPictures.h"

#include <algorithm>
#include <cmath>

#include "analysis/SettlingLimits.h"
#include "batch/plan/OutputFolderFiles.h"
#include "kit/gnuplot/DrawPicture.h"
#include "kit/gnuplot/GnuplotNumber.h"
#include "kit/gnuplot/HistogramPanel.h"
#include "kit/gnuplot/SvgTerminal.h"
#include "kit/page/VisibleText.h"

namespace probe {
namespace {

constexpr double binWidth = 0.1;  // s
constexpr double peakLimit = limits::peak;

std::string terminal(int width, int height) {
  return svgTerminal(width, height) +
         // The drawing goes to standard output, which is the new picture.
         "set output\nset encoding utf8\n";
}

// A missing percentile is written as NaN, so the row keeps its three columns. gnuplot then draws
// no point there, and the log still holds its place on the axis.
std::string value(const std::optional<double>& v) {
  return v ? gnuplotNumber(*v, 6) : std::string("NaN");
}

}  // namespace

std::string settleTimesScript(const Season& season) {
  const std::vector<GroupTable::Group>& groups = season.groups->groups();
  const std::string label = "specified settle time " + gnuplotNumber(season.settleTime, 1) + " s";
  const HistogramMark mainMark{season.settleTime, label};
  // One pooled histogram covers three cases: no grouping, at most one group, and more than
  // mostGroupsDrawn groups. Eight groups still get a panel each; nine are pooled, and the title
  // then gives the number of groups.
  if (!season.grouped || groups.size() > mostGroupsDrawn || groups.size() <= 1) {
    std::vector<double> all;
    for (const GroupTable::Group& g : groups) {
      all.insert(all.end(), g.settleTimes.begin(), g.settleTimes.end());
    }
    std::string title = "Settle times of all " + std::to_string(all.size()) + " settled switches";
    if (season.grouped && groups.size() > mostGroupsDrawn) {
      title += " (" + std::to_string(groups.size()) + " groups: see the table)";
    }
    return terminal(900, 500) + histogramPanel(all, title, binWidth, mainMark);
  }
  const std::size_t columns = std::min<std::size_t>(groups.size(), 4);
  // The division rounds up: five groups give 4 columns and (5 + 3) / 4 = 2 rows, on a canvas of
  // 1300 by 740. At least two groups reach this point, so columns is never zero.
  const std::size_t rows = (groups.size() + columns - 1) / columns;
  std::string script =
      terminal(static_cast<int>(300 * columns + 100), static_cast<int>(340 * rows + 60));
  script += "set multiplot layout " + std::to_string(rows) + "," + std::to_string(columns) +
            " title \"Settle times by group\"\nset key top right font \",9\"\n";
  // One scale for every group's panel, so that their spreads compare.
  HistogramAxes axes;
  // This loop has to finish before the first panel is written, because a later group may still
  // widen the axes.
  for (const GroupTable::Group& g : groups) {
    axes = axes.with(histogramAxes(g.settleTimes, binWidth, mainMark));
  }
  for (const GroupTable::Group& g : groups) {
    script += histogramPanel(
        g.settleTimes,
        visibleText(g.name) + ": " + std::to_string(g.settleTimes.size()) + " settled", binWidth,
        mainMark, axes);
  }
  return script + "unset multiplot\n";
}

std::string settleTrendScript(const Season& season, const LogAxis& axis) {
  std::string script = terminal(1000, 450 + axis.bottomRoom);
  script += "$logs << EOD\n";
  bool any = false;
  for (const std::size_t i : axis.order) {
    // Remembers whether at least one log has a figure; the y range below depends on it.
    any = any || season.logP50[i] || season.logP90[i];
    script += axis.places[i] + " " + value(season.logP50[i]) + " " + value(season.logP90[i]) + "\n";
  }
  script += "EOD\n";
  script += "set title \"Settle time per log, " + axis.ordering() + "\"\n";
  script += "set ylabel \"settle time (s)\"\n" + axis.last;
  if (axis.bottomRoom > 0) {
    // The margin is a fraction of the canvas height, which grew by the same bottomRoom. With a
    // bottomRoom of 120 the canvas is 570 high and the margin 150 / 570, about 0.263. The part
    // above the margin stays 420 high whatever the room.
    script += "set bmargin at screen " +
              gnuplotNumber(static_cast<double>(axis.bottomRoom + 30) / (450 + axis.bottomRoom), 4) +
              "\n";
  }
  // With nothing but NaN rows, autoscaling has no value to take the upper end from, so a fixed
  // range stands in.
  script += any ? "set yrange [0:*]\n" : "set yrange [0:3]\n";
  script += "set grid\nset key outside right top\n";
  const std::string settle = gnuplotNumber(season.settleTime, 1);
  // Graph coordinates across and axis coordinates upwards make the line span the full width at the
  // specified time, whatever the x range. An arrow gets no entry in the key, hence the separate
  // keyentry in the plot command.
  script += "set arrow from graph 0, first " + settle + " to graph 1, first " + settle +
            " nohead lt 1 lw 2 lc rgb \"#c81e1e\" dt 2\n";
  script +=
      "plot $logs using 1:3 with linespoints pt 7 ps 0.5 lc rgb \"#d97b00\" "
      "title \"90th percentile\", "
      "$logs using 1:2 with linespoints pt 7 ps 0.5 lc rgb \"#1f5fae\" title \"median\", "
      "keyentry with lines dt 2 lw 2 lc rgb \"#c81e1e\" title \"specified settle time " +
      settle + " s\"\n";
  return script;
}

std::string settleErrorScript(const Season& season) {
  std::string script = terminal(1000, 450);
  // Both panels read this one block, each taking its own column for x and column 3, the error, for
  // y.
  script += "$switches << EOD\n" + season.positions + "EOD\n";
  script +=
      "set multiplot layout 1,2 title \"Total position error at the settle time, per "
      "switch\"\n";
  script += "set grid\nset key top right\nset ylabel \"arcsec\"\n";
  script += "set yrange [0:*]\nset offsets 0, 0, graph 0.08, 0\n";
  const std::string limit = gnuplotNumber(peakLimit, 1) +
                            " with lines dt 2 lw 2 lc rgb \"#c81e1e\" title \"3 arcsec "
                            "peak limit\"";
  const std::string points = season.positionCount == 0 ? "" : ", ";
  struct Axis {
    int column;
    const char* name;
    double low, high;
  };
  for (const Axis& axis : {Axis{1, "azimuth", season.azimuthLow, season.azimuthHigh},
                           Axis{2, "elevation", season.elevationLow, season.elevationHigh}}) {
    script += "set title \"against " + std::string(axis.name) + "\"\n";
    script += "set xlabel \"commanded " + std::string(axis.name) + " (deg)\"\n";
    // A margin of a twentieth of the spread, or of a degree around one value.
    const double margin = axis.high > axis.low ? (axis.high - axis.low) / 20 : 1.0;
    // Azimuths from 100 to 140 give a margin of 2 and a range of 98 to 142; a single azimuth of 45
    // gives 44 to 46. Without switches both ends are 0, and the range is -1 to 1.
    script += "set xrange [" + gnuplotNumber(axis.low - margin, 3) + ":" +
              gnuplotNumber(axis.high + margin, 3) + "]\n";
    // An empty data block offers nothing to plot, so the limit line is then drawn alone.
    if (season.positionCount == 0) {
      script += "plot " + limit + "\n";
    } else {
      script += "plot $switches using " + std::to_string(axis.column) +
                ":3 with points pt 7 ps 0.4 lc rgb \"#1f5fae\" title \"switch\"" + points + limit +
                "\n";
    }
  }
  return script + "unset multiplot\n";
}

void drawSeason(const std::filesystem::path& outputFolder, const Season& season,
                const LogAxis& axis, PictureDrawings& pictures) {
  pictures.draw(outputFolder, outputFile::settleTimes, settleTimesScript(season));
  pictures.draw(outputFolder, outputFile::settleTrend, settleTrendScript(season, axis));
  pictures.draw(outputFolder, outputFile::settleError, settleErrorScript(season));
}

}  // namespace probe
