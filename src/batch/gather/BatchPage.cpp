/*
 * Puts the text of the batch's index.html together as one string and hands it back, without
 * writing a file. batchPage runs top to bottom in the order the reader sees, appending the
 * fragments the helpers return. Text from the runs is escaped inside those helpers, on its way
 * into a cell: names with pathHtml, printed results with visibleHtml. Links and pictures are given
 * relative to the page, so it has to lie in the output folder beside them.
 */
#include "batch/gather/BatchPage.h"

#include <optional>
#include <string_view>

#include "batch/gather/ResponsePictures.h"
#include "batch/gather/SeasonPictures.h"
#include "batch/plan/OutputFolderFiles.h"
#include "batch/plan/RunFolderFiles.h"
#include "kit/page/HtmlText.h"
#include "kit/page/PageNumbers.h"
#include "kit/page/PageSkeleton.h"
#include "kit/page/PathHtml.h"
#include "kit/page/ThreeDecimals.h"
#include "kit/page/VisibleHtml.h"
#include "kit/settling/Percentiles.h"
#include "text/reading/FieldValue.h"

namespace probe {
namespace {

// The class names here are the ones the row and table builders below write into their tags, so a
// name changed on one side loses its look. Figures are set to the right with digits of equal
// width, and the log class turns text columns back to the left.
constexpr std::string_view style = R"(
.runs { font-variant-numeric: tabular-nums; font-size: .92rem; }
.runs th, .runs td { border: 1px solid #ccc; padding: .2rem .5rem; text-align: right; }
.runs th { background: #f1f1f1; }
.runs th.log, .runs td.log { text-align: left; }
.runs tr.failed, .runs tr.changed, .runs tr.change { background: #fde6e6; }
.runs tr.failed td.status, .runs td.over { color: #b00000; font-weight: bold; }
figure { margin: 1rem 0; }
figure img { max-width: min(100%, 64rem); }
)";

// A cell with a figure as the report printed it, marked when the figure is
// beyond its limit.
std::string figureCell(const std::string& printed, double limit) {
  // A text that reads as no number, such as the empty figure of a failed run, gives no value and
  // so is never marked. A figure equal to its limit passes: with a limit of 3.0, "3.0" stays plain
  // and "3.2" is marked.
  const std::optional<double> value = realIn(printed);
  const bool over = value && *value > limit;  // NaN: no switch, nothing to judge
  // The cell shows the printed text and not the number read from it, so the page does not round
  // the figure anew.
  return std::string(over ? "<td class=\"over\">" : "<td>") + visibleHtml(shownPrinted(printed)) +
         "</td>";
}

// A figure the batch worked out (a percentile) as the page shows it, to
// three decimals; summary.csv and groups.csv keep 9 significant digits.
std::string thousandthsOrNone(const std::optional<double>& value) {
  // Without a value the cell stays empty, which keeps "nothing measured" apart from a true 0.000.
  return value ? threeDecimals(*value) : std::string();
}

// The target is a plain path: it is first encoded for a URL and then escaped for the attribute.
// The text goes in as it is, so a caller must pass words or names that are already valid HTML.
std::string link(const std::string& target, std::string_view text) {
  return "<a href=\"" + htmlEscape(urlPath(target)) + "\">" + std::string(text) + "</a>";
}

// The status as words: "not run" without one, otherwise the number, followed by the figures' own
// status only when that is not zero. A run with status 0 whose figures gave 2 reads "0 (figures:
// 2)".
std::string statusText(const RunResult& r) {
  if (!r.status) return "not run";
  std::string text = std::to_string(*r.status);
  if (r.figuresStatus && *r.figuresStatus != 0) {
    text += " (figures: " + std::to_string(*r.figuresStatus) + ")";
  }
  return text;
}

// One line of the logs table. Its cells must keep the order and number of the headings in
// batchPage, so a cell with nothing to show is still written, empty.
std::string row(std::size_t number, const BatchRun& run) {
  const RunResult& r = run.result;
  const std::string folder = "runs/" + run.runFolder + "/";
  std::string html = !r.endedWell() ? "<tr class=\"failed\">" : "<tr>";
  html += "<td>" + std::to_string(number) + "</td>";
  html += "<td class=\"log name\">" + pathHtml(run.logName) + "</td>";
  html += "<td class=\"status\">" + visibleHtml(statusText(r)) + "</td>";
  html += "<td>" + visibleHtml(r.switchesTotal) + "</td>";
  // The limits 3.0 and 0.6 arcsec are the same as those drawn in trend.svg by DrawTrend.cpp; a
  // change to one needs the other.
  html += figureCell(r.settleErrorRms, 3.0);
  html += figureCell(r.windowRmsRms, 0.6);
  // For the three counts the limit is 0, so a single failure marks the cell.
  html += figureCell(r.peakFailures, 0);
  html += figureCell(r.stayPutFailures, 0);
  html += figureCell(r.rmsFailures, 0);
  html += "<td>" + visibleHtml(r.settledSwitches) + "</td>";
  // Unlike the figures before them, the percentiles are read back from their text and rounded:
  // "12.34567" shows as 12.346.
  html += "<td>" + thousandthsOrNone(realIn(r.settleTimeP50)) + "</td>";
  html += "<td>" + thousandthsOrNone(realIn(r.settleTimeP90)) + "</td>";
  html += "<td>" +
          (r.hasFigures ? link(folder + std::string(runFiles::figuresFolder) + "/" +
                                   std::string(runFiles::figuresPage),
                               "figures")
                        : std::string()) +
          "</td>";
  // Each link is written only when the run left that file, so the page offers no dead ones. The
  // errors link hangs on the last error text, which is also shown under it.
  html += "<td>";
  if (r.hasReport) html += link(folder + run.reportName, "report") + " ";
  if (r.hasConsole) html += link(folder + std::string(batchFile::console), "console");
  if (!r.lastError.empty()) {
    html += " " + link(folder + std::string(batchFile::errors), "errors") + "<br>" +
            visibleHtml(r.lastError);
  }
  html += "</td></tr>\n";
  return html;
}

// The groups' figures, as groups.csv has them.
std::string groupTable(const GroupTable& groups) {
  std::string html =
      "<table class=\"runs\" id=\"groups\">\n<tr><th class=\"log\">Group</th><th>Logs</th>"
      "<th>Switches</th><th>Settled switches</th><th>Settle time p50 (s)</th>"
      "<th>Settle time p90 (s)</th><th>Settle time max (s)</th>"
      "<th>Error at settle time p90 (arcsec)</th><th>Window RMS p90 (arcsec)</th>"
      "<th class=\"log\">Longest to settle</th></tr>\n";
  for (const GroupTable::Group& g : groups.groups()) {
    // The percentiles are worked out here from the group's raw values, by the same spreadOf that
    // groups.csv uses, so the two differ in rounding only.
    const Spread times = spreadOf(g.settleTimes);
    const auto cell = [](const std::optional<double>& v) {
      return "<td>" + thousandthsOrNone(v) + "</td>";
    };
    // The settled switches are the number of settle times, since GroupTable::add stores one for
    // each switch that has one.
    html += "<tr><td class=\"log name\">" + pathHtml(g.name) + "</td><td>" +
            std::to_string(g.logs) + "</td><td>" + std::to_string(g.switches) + "</td><td>" +
            std::to_string(g.settleTimes.size()) + "</td>" + cell(times.p50) + cell(times.p90) +
            cell(times.max) + cell(spreadOf(g.settleErrors).p90) + cell(spreadOf(g.windowRms).p90) +
            "<td class=\"log name\">" + pathHtml(g.worstLog) + "</td></tr>\n";
  }
  return html + "</table>\n";
}

// The description stands both in the alt attribute and in the caption, unescaped, so it must hold
// no double quote and no markup. The callers pass fixed text.
std::string picture(std::string_view file, std::string_view description) {
  return "<figure><img src=\"" + urlPath(file) + "\" alt=\"" + std::string(description) +
         "\"><figcaption>" + std::string(description) + "</figcaption></figure>\n";
}

// The leading space lets the unit be appended straight to a figure.
std::string unitOf(SeasonMetric metric) { return " " + std::string(metricUnit(metric)); }

// The state of a chart at its latest log, in words.
std::string chartState(const SeriesHealth& s, std::size_t baseline) {
  // A missing EWMA has two causes, told apart by the number of dated logs. With a baseline of 20,
  // a series of 20 logs has no chart yet, because none comes after the baseline; with 21 the cause
  // is a baseline without any spread.
  if (!s.ewma) {
    return s.logs <= baseline ? "no chart yet: " + std::to_string(s.logs) + " dated logs, the " +
                                    "baseline takes " + std::to_string(baseline)
                              : "no chart: the baseline's values are all the same";
  }
  return s.outOfControl ? "out of control" : "in control";
}

// Each group's charts at their latest log, and every change found.
std::string healthSection(const SeasonHealth& health) {
  std::string html =
      "<h2 id=\"health\">Health</h2>\n<p class=\"lead\">Each group's median settle time and "
      "average window RMS per log, in time, against the mean of its first " +
      std::to_string(health.baseline) + " dated logs: an EWMA above its upper limit is out of "
      "control (" + link(std::string(outputFile::season), std::string(outputFile::season)) +
      ", " + link(std::string(outputFile::changes), std::string(outputFile::changes)) +
      ").</p>\n<table class=\"runs\" id=\"charts\">\n<tr><th class=\"log\">group</th>"
      "<th class=\"log\">figure</th><th>dated logs</th><th>latest EWMA</th>"
      "<th>upper limit</th><th class=\"log\">state</th><th>chart</th></tr>\n";
  for (const SeriesHealth& s : health.series) {
    const auto cell = [&s](const std::optional<double>& v) {
      return "<td>" + (v ? threeDecimals(*v) + unitOf(s.metric) : std::string()) + "</td>";
    };
    // The row is coloured for a change found as well as for a chart now out of control, so a
    // coloured row may still read "in control".
    html += std::string(s.changed || s.outOfControl ? "<tr class=\"health changed\">"
                                                    : "<tr class=\"health\">") +
            "<td class=\"log name\">" + pathHtml(s.group) + "</td><td class=\"log\">" +
            std::string(metricTitle(s.metric)) + "</td><td>" + std::to_string(s.logs) + "</td>" +
            cell(s.ewma) + cell(s.upperLimit) + "<td class=\"log\">" +
            chartState(s, health.baseline) + "</td><td>" + link(s.picture, "chart") +
            "</td></tr>\n";
  }
  html += "</table>\n";
  // The id "changes" is on this paragraph or on the table below, never both, so a link to it works
  // either way.
  if (health.changes.empty()) return html + "<p id=\"changes\">No change found.</p>\n";
  html +=
      "<table class=\"runs\" id=\"changes\">\n<tr><th class=\"log\">group</th>"
      "<th class=\"log\">figure</th><th>changed on</th><th>alarm on</th><th>before</th>"
      "<th>after</th><th class=\"log\">from log</th></tr>\n";
  for (const ChangeRow& c : health.changes) {
    const std::string unit = unitOf(c.metric);
    // Only the dates of the change and the alarm are shown; the time of day is left out.
    html += "<tr class=\"change\"><td class=\"log name\">" + pathHtml(c.group) +
            "</td><td class=\"log\">" + std::string(metricTitle(c.metric)) + "</td><td>" +
            c.changeTime.date().text() + "</td><td>" + c.alarmTime.date().text() +
            "</td><td>" + threeDecimals(c.baselineMean) + unit + "</td><td>" +
            threeDecimals(c.meanAfter) + unit + "</td><td class=\"log name\">" +
            pathHtml(c.changeLog) + "</td></tr>\n";
  }
  return html + "</table>\n";
}

}  // namespace

// The groups may be null, when the batch has none: the link to groups.csv and the groups table are
// then left out, and the rest stays the same.
std::string batchPage(const std::vector<BatchRun>& runs, const GroupTable* groups,
                      const SeasonHealth& health) {
  std::size_t failures = 0;
  // The same test colours the rows red, so this count matches the number of marked rows.
  for (const BatchRun& run : runs) failures += run.result.endedWell() ? 0 : 1;
  std::string html = pageStart("Pointing recovery batch", style);
  html += "<h1>Pointing recovery batch: " + std::to_string(runs.size()) + " logs</h1>\n";
  html += "<p>" + std::to_string(failures) + " ended with an error. " +
          link(std::string(outputFile::summary), std::string(outputFile::summary)) + ", " +
          link(std::string(runFiles::failureLog), std::string(runFiles::failureLog)) + ".</p>\n";
  html += healthSection(health);
  html += "<h2 id=\"logs\">Logs</h2>\n";
  // Fourteen headings, in the order in which row writes its cells.
  html +=
      "<table class=\"runs\">\n<tr><th>#</th><th class=\"log\">Log</th><th>Exit status</th>"
      "<th>Switches</th><th>Error at settle time, RMS (arcsec)</th>"
      "<th>Window RMS, RMS (arcsec)</th><th>3&Prime; peak failures</th>"
      "<th>3&Prime; for 0.5 s failures</th><th>0.6&Prime; RMS failures</th>"
      "<th>Settled switches</th><th>Settle time p50 (s)</th><th>Settle time p90 (s)</th>"
      "<th>Figures</th><th>Files</th></tr>\n";
  // Numbering starts at 1 and follows the order of the runs given.
  for (std::size_t i = 0; i < runs.size(); ++i) html += row(i + 1, runs[i]);
  html += "</table>\n";
  // Pictures are named here without a look whether they exist; drawing them into the output folder
  // is left to others.
  html += picture(outputFile::trend, "Settle error, window RMS and failures per log");
  html +=
      "<h2 id=\"settling\">Settling</h2>\n<p class=\"lead\">Every switch of every log "
      "that ended well, from " +
      link(std::string(outputFile::switches), std::string(outputFile::switches)) +
      (groups ? ", by group (" +
                    link(std::string(outputFile::groups), std::string(outputFile::groups)) + ")"
              : std::string()) +
      ".</p>\n";
  html += picture(outputFile::settleTimes,
                  "Settle times: how long each switch took to stay within "
                  "the band, with the specified settle time");
  if (groups) html += groupTable(*groups);
  html += picture(outputFile::settleTrend, "Median and 90th percentile of the settle time per log");
  html += picture(outputFile::settleError,
                  "Total position error at the settle time against azimuth and elevation, "
                  "with the 3 arcsec limit");
  html += "<h2 id=\"responses\">Step responses and dwell spectra</h2>\n";
  html += picture(ResponsePictures::spectraPicture,
                  "Every run's error spectrum while dwelling, P(azimuth) + P(elevation), "
                  "in its group's colour, with 1 Hz marked");
  html += picture(ResponsePictures::overshootPicture,
                  "Overshoot against settle time, one point per switch, coloured by group");
  html += pageEnd("Made by pointingProbeBatch from the files of every run.");
  return html;
}

}  // namespace probe
