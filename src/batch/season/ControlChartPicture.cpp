/*
 * Writes one gnuplot script for a group: the settings shared by its panels come first, then one
 * self-contained block per series. Each block holds its data inline, then its labels, markers and
 * range, and ends in the plot command that draws it. Settings outlive a plot in gnuplot, so each
 * panel clears or replaces what the one before it set. The logs must be the span the season was
 * built from, because rows refer to them by index.
 */
#include "batch/season/ControlChartPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "batch/season/TimeAxis.h"
#include "kit/gnuplot/GnuplotNumber.h"
#include "kit/gnuplot/SvgTerminal.h"
#include "kit/page/VisibleText.h"
#include "output/GnuplotQuote.h"

namespace probe {
namespace {

constexpr std::string_view valueColour = "#1f5fae";
constexpr std::string_view ewmaColour = "#2a9d3a";
// Also the colour of the alarm's line, which is told apart by its dash pattern, 4 instead of the
// limit's 2.
constexpr std::string_view limitColour = "#c81e1e";
constexpr std::string_view meanColour = "#777777";
constexpr std::string_view changeColour = "#d97b00";

// gnuplot leaves NaN undrawn, so the EWMA and its limit begin only after the baseline, while each
// data line keeps its four columns.
std::string figure(const std::optional<ChartPoint>& point, double ChartPoint::*member) {
  return point ? gnuplotNumber((*point).*member, 9) : std::string("NaN");
}

// The x is a time on the axis and the y a fraction of the graph, so the line spans the panel's
// full height whatever its y range.
std::string vertical(UtcInstant time, std::string_view colour, std::string_view dashes) {
  return "set arrow from first " + axisTime(time) + ", graph 0 to first " + axisTime(time) +
         ", graph 1 nohead lw 2 lc rgb \"" + std::string(colour) + "\" dt " + std::string(dashes) +
         "\n";
}

std::string panel(const SeasonChart& season, const SeasonSeries& series,
                  std::span<const SeasonLog> logs, std::size_t number) {
  // The panel's number keeps the data block names apart within the script: $metric0, $metric1.
  const std::string name = "$metric" + std::to_string(number);
  std::string script = name + " << EOD\n";
  double low = 0, high = 0;
  for (std::size_t r = series.firstRow; r < series.firstRow + series.rowCount; ++r) {
    const SeasonRow& row = season.rows[r];
    // The start needs no check, as seasonChart makes rows from dated logs only.
    script += axisTime(*logs[row.log].start) + " " + gnuplotNumber(row.value, 9) + " " +
              figure(row.point, &ChartPoint::ewma) + " " +
              figure(row.point, &ChartPoint::upperLimit) + "\n";
    // The first row sets both bounds, so that their initial 0 does not count as a value.
    low = r == series.firstRow ? row.value : std::min(low, row.value);
    high = r == series.firstRow ? row.value : std::max(high, row.value);
    if (row.point) high = std::max(high, row.point->upperLimit);
  }
  script += "EOD\nunset arrow\nunset label\n";
  // gnuplot warns of a range of one value: a twentieth of it on either side.
  if (series.rowCount > 0 && low == high) {
    // A constant 2 gives 0.1 and the range 1.9 to 2.1; a constant 0 has no twentieth to take, so
    // it gets -1 to 1.
    const double margin = low != 0 ? std::fabs(low) / 20 : 1;
    script += "set yrange [" + gnuplotNumber(low - margin, 9) + ":" +
              gnuplotNumber(high + margin, 9) + "]\n";
  } else {
    // Undoes a fixed range left by an earlier panel.
    script += "set autoscale y\n";
  }
  const std::string logCount =
      std::to_string(series.rowCount) + (series.rowCount == 1 ? " log" : " logs");
  script += "set title \"" + std::string(metricTitle(series.metric)) + " (" +
            std::string(metricName(series.metric)) + "), " + logCount + "\"\n";
  script += "set ylabel \"" + std::string(metricUnit(series.metric)) + "\"\n";
  // An empty series still plots something, so it takes its place in the layout, and the fixed
  // range gives it axes without data to scale from.
  if (series.rowCount == 0) {
    return script +
           "set yrange [0:1]\nset label 1 \"no dated log with a value\" at graph 0.5, graph 0.5 "
           "center\nplot NaN notitle\n";
  }
  // Kept apart from the script until the end, because the labels and arrows added below must be
  // set before the plot command runs.
  std::string plot = "plot " + name + " using 1:2 with linespoints pt 7 ps 0.4 lc rgb \"" +
                     std::string(valueColour) + "\" title \"value\"";
  if (!series.mean) {
    // A series exactly as long as the baseline is too short as well, as in controlChart: it leaves
    // no value to chart.
    const std::string why =
        series.rowCount <= season.baseline
            ? "no chart: the baseline needs more than " + std::to_string(season.baseline) + " logs"
            : "no chart: the baseline's values are all the same";
    script += "set label 1 \"" + why + "\" at graph 0.02, graph 0.92 left\n";
    return script + plot + "\n";
  }
  plot += ", " + name + " using 1:3 with lines lw 2 lc rgb \"" + std::string(ewmaColour) +
          "\" title \"EWMA\", " + name + " using 1:4 with lines dt 2 lw 2 lc rgb \"" +
          std::string(limitColour) + "\" title \"upper limit\", " + gnuplotNumber(*series.mean, 9) +
          " with lines dt 3 lw 1 lc rgb \"" + std::string(meanColour) +
          "\" title \"baseline mean of " + std::to_string(season.baseline) + "\"";
  if (series.change) {
    const ChangeRow& change = season.changes[*series.change];
    script += vertical(change.changeTime, changeColour, "1");
    script += vertical(change.alarmTime, limitColour, "4");
    // Arrows have no entry in the key, so keyentry adds one without drawing data. Its colours and
    // dashes must match those given to vertical above.
    plot += ", keyentry with lines lw 2 lc rgb \"" + std::string(changeColour) +
            "\" title \"change " + change.changeTime.date().text() +
            "\", keyentry with lines dt 4 lw 2 lc rgb \"" + std::string(limitColour) +
            "\" title \"alarm " + change.alarmTime.date().text() + "\"";
  }
  return script + plot + "\n";
}

}  // namespace

std::string controlChartScript(const SeasonChart& season, std::span<const SeasonLog> logs,
                               std::string_view group) {
  std::vector<const SeasonSeries*> panels;
  for (const SeasonSeries& series : season.series) {
    if (series.group == group) panels.push_back(&series);
  }
  // One time axis for every panel: the span of the group's dated logs.
  std::optional<UtcInstant> first, last;
  for (const SeasonSeries* series : panels) {
    for (std::size_t r = series->firstRow; r < series->firstRow + series->rowCount; ++r) {
      const UtcInstant start = *logs[season.rows[r].log].start;
      first = first ? std::min(*first, start) : start;
      last = last ? std::max(*last, start) : start;
    }
  }
  // Without a dated log a default instant stands in, so the axis still gets a range, one day to
  // either side.
  if (!first) first = last = UtcInstant{};
  // A margin of a twentieth of the span, or a day around one time.
  const long long margin = last->milliseconds > first->milliseconds
                               ? (last->milliseconds - first->milliseconds) / 20
                               : millisecondsPerDay;

  // The picture grows with its panels: two make 60 + 340 * 2 = 740.
  std::string script = svgTerminal(1000, static_cast<int>(60 + 340 * panels.size()));
  // The drawing goes to standard output, which is the new picture.
  script += "set output\nset encoding utf8\n";
  // At least one row, since a group that matches no series would otherwise ask for a layout of
  // none.
  script += "set multiplot layout " + std::to_string(std::max<std::size_t>(panels.size(), 1)) +
            ",1 title \"Control chart of " + gnuplotQuote(visibleText(group)) + "\"\n";
  script += "set grid\nset key outside right top\n";
  // The panels line up whatever their keys.
  script += "set lmargin at screen 0.08\nset rmargin at screen 0.74\n";
  script += "set offsets 0, 0, graph 0.05, graph 0.05\n";
  // The tics are chosen for the whole width shown: a span of 100 days has margins of 5 and counts
  // as 110.
  script += "set xlabel \"log start (UTC)\"\n" +
            timeTics(last->milliseconds - first->milliseconds + 2 * margin);
  script += "set xrange [" + axisTime({first->milliseconds - margin}) + ":" +
            axisTime({last->milliseconds + margin}) + "]\n";
  for (std::size_t p = 0; p < panels.size(); ++p) script += panel(season, *panels[p], logs, p);
  return script + "unset multiplot\n";
}

}  // namespace probe
