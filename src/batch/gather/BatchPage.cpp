#include "batch/gather/BatchPage.h"

#include <optional>
#include <string_view>

#include "batch/plan/RunFiles.h"
#include "kit/page/HtmlText.h"
#include "kit/page/PageSkeleton.h"
#include "kit/page/ShownText.h"
#include "text/reading/FieldValue.h"

namespace probe {
namespace {

constexpr std::string_view style = R"(
.runs { font-variant-numeric: tabular-nums; font-size: .92rem; }
.runs th, .runs td { border: 1px solid #ccc; padding: .2rem .5rem; text-align: right; }
.runs th { background: #f1f1f1; }
.runs th.log, .runs td.log { text-align: left; }
.runs tr.failed { background: #fde6e6; }
.runs tr.failed td.status, .runs td.over { color: #b00000; font-weight: bold; }
)";

// A cell with a figure, marked when the figure is beyond its limit.
std::string figureCell(const std::string& printed, double limit) {
  const std::optional<double> value = realIn(printed);
  const bool over = value && *value > limit;  // NaN: no switch, nothing to judge
  return std::string(over ? "<td class=\"over\">" : "<td>") + shownText(printed) + "</td>";
}

std::string link(const std::string& target, std::string_view text) {
  return "<a href=\"" + htmlEscape(urlPath(target)) + "\">" + std::string(text) + "</a>";
}

std::string statusText(const RunResult& r) {
  if (!r.status) return "not run";
  std::string text = std::to_string(*r.status);
  if (r.figuresStatus && *r.figuresStatus != 0) {
    text += " (figures: " + std::to_string(*r.figuresStatus) + ")";
  }
  return text;
}

std::string row(std::size_t number, const BatchRun& run) {
  const RunResult& r = run.result;
  const std::string folder = "runs/" + run.runFolder + "/";
  std::string html = !r.endedWell() ? "<tr class=\"failed\">" : "<tr>";
  html += "<td>" + std::to_string(number) + "</td>";
  html += "<td class=\"log name\">" + shownText(run.logName) + "</td>";
  html += "<td class=\"status\">" + shownText(statusText(r)) + "</td>";
  html += "<td>" + shownText(r.switchesTotal) + "</td>";
  html += figureCell(r.settleErrorRms, 3.0);
  html += figureCell(r.windowRmsRms, 0.6);
  html += figureCell(r.peakFailures, 0);
  html += figureCell(r.stayPutFailures, 0);
  html += figureCell(r.rmsFailures, 0);
  html += "<td>" +
          (r.hasFigures ? link(folder + std::string(runFiles::figuresFolder) + "/" +
                                   std::string(runFiles::figuresPage),
                               "figures")
                        : std::string()) +
          "</td>";
  html += "<td>";
  if (r.hasReport) html += link(folder + run.reportName, "report") + " ";
  if (r.hasConsole) html += link(folder + std::string(batchFile::console), "console");
  if (!r.lastError.empty()) {
    html += " " + link(folder + std::string(batchFile::errors), "errors") + "<br>" +
            shownText(r.lastError);
  }
  html += "</td></tr>\n";
  return html;
}

}  // namespace

std::string batchPage(const std::vector<BatchRun>& runs) {
  std::size_t failures = 0;
  for (const BatchRun& run : runs) failures += run.result.endedWell() ? 0 : 1;
  std::string html = pageStart("Pointing recovery batch", style);
  html += "<h1>Pointing recovery batch: " + std::to_string(runs.size()) + " logs</h1>\n";
  html += "<p>" + std::to_string(failures) + " ended with an error. " +
          link("summary.csv", "summary.csv") + ", " +
          link(std::string(runFiles::failureLog), std::string(runFiles::failureLog)) + ".</p>\n";
  html +=
      "<table class=\"runs\">\n<tr><th>#</th><th "
      "class=\"log\">log</th><th>status</th><th>switches</th>"
      "<th>error at settle time (RMS, arcsec)</th><th>window RMS (RMS, arcsec)</th>"
      "<th>3&quot; peak F</th><th>3&quot; for 0.5 s F</th><th>0.6&quot; RMS F</th>"
      "<th>figures</th><th>files</th></tr>\n";
  for (std::size_t i = 0; i < runs.size(); ++i) html += row(i + 1, runs[i]);
  html += "</table>\n";
  html += "<p><img src=\"trend.svg\" alt=\"Settle error, window RMS and failures per log\"></p>\n";
  html += pageEnd("Made by pointingProbeBatch from the files of every run.");
  return html;
}

}  // namespace probe
