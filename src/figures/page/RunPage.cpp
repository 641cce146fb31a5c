/*
 * Builds the HTML page of a run in two stages. Each addRow call formats one switch as a table row
 * and sends it to a part file in the page's folder; write then closes that file, puts out the
 * heading, the summary and the figures, copies the rows into the table and removes the part file.
 * Calls to addRow and setSpectrumDrawn therefore have to come before write. The cell helpers share
 * one convention: a dash stands for a value that does not exist.
 */
#include "figures/page/RunPage.h"

#include <cmath>
#include <cstdio>

#include "figures/draw/PowerDensityPicture.h"
#include "figures/draw/StepResponses.h"
#include "figures/draw/SummaryChart.h"
#include "kit/finished/PrintedMilliseconds.h"
#include "kit/page/HtmlText.h"
#include "kit/page/PageNumbers.h"
#include "kit/page/PageSkeleton.h"
#include "kit/page/PathHtml.h"
#include "kit/page/ThreeDecimals.h"
#include "kit/page/VisibleHtml.h"
#include "kit/page/VisibleText.h"
#include "kit/picture/SwitchFigureName.h"
#include "kit/response/PowerDensityTables.h"
#include "kit/settling/SwitchesCsv.h"
#include "output/RunFileNames.h"
#include "text/files/CommandError.h"
#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

constexpr std::string_view partName = "rows.part";

// A number as the report prints it; a dash where the report has none.
std::string cell(const Printed& printed, bool present = true) {
  // A false `present` forces the dash whatever text the field holds, for a stage the switch did
  // not reach. The text is escaped here, so callers pass it as it was read.
  return "<td>" +
         (present && !printed.text.empty() ? visibleHtml(shownPrinted(printed.text)) : "&ndash;") +
         "</td>";
}

std::string verdictCell(bool failed) {
  return failed ? "<td class=\"verdict fail\">FAIL</td>" : "<td class=\"verdict\">pass</td>";
}

// A time after the switch, in seconds; a dash where there is none.
std::string timeCell(const std::optional<long long>& ms) {
  // The optional is tested, not its number, so 0 ms is shown as a time and not as a dash.
  return ms ? "<td>" + millisecondsText(*ms) + "</td>" : "<td>&ndash;</td>";
}

// A computed figure of the step response to its column's decimals; a dash
// where there is none.
std::string figureCell(const std::optional<double>& value, int decimals) {
  // An empty result from fixedDecimals ends as a dash too, so the cell is never blank.
  const std::string shown = value ? fixedDecimals(*value, decimals) : std::string();
  return shown.empty() ? "<td>&ndash;</td>" : "<td>" + shown + "</td>";
}

// A verdict the switch did not reach.
constexpr std::string_view logEnded = "<td class=\"verdict none\">log ended</td>";

// The class names pair with those that addRow and write put out: fail and cut on rows, verdict and
// none on cells. A name changed on one side only loses its styling without any error.
constexpr std::string_view style = R"(
.facts th { text-align: left; font-weight: normal; padding: .15rem 1.5rem .15rem 0;
  vertical-align: top; }
.facts td { font-variant-numeric: tabular-nums; }
.facts code { white-space: pre; }
.none-measured { padding: .8rem 1rem; background: #f4f4f4; border-left: 4px solid #888; }
.switches { width: 100%; font-variant-numeric: tabular-nums; font-size: .92rem; }
.switches th, .switches td { padding: .2rem .35rem; border-bottom: 1px solid #e2e2e2;
  text-align: right; white-space: nowrap; }
.switches thead th { white-space: normal; }
.switches thead th { background: #f1f1f1; position: sticky; top: 0; vertical-align: bottom; }
.switches thead tr.group th { text-align: center; border-bottom: 1px solid #bbb; }
.switches td.verdict { text-align: center; }
.switches tr.fail { background: #fde6e6; }
.switches tr.fail th { border-left: 4px solid #c81e1e; }
.switches tr.cut { color: #555; font-style: italic; }
.switches td.none { color: #666; }
@media print { .switches thead th { position: static; } }
)";

}  // namespace

// The time is reduced to one day and rounded to whole milliseconds before it is split, so no field
// can round up to 60 on its own. 43210.56 s becomes 43210560 ms and reads 12:00:10.560. A
// negative, infinite or NaN time gives an empty text.
std::string clockTime(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return {};
  // Times carried past midnight show the time of day they stand for.
  long long millis = std::llround(std::fmod(seconds, 86400.0) * 1000);
  // Rounding can reach a full day even after fmod: 86399.9996 s becomes 86400000 ms, which would
  // read 24:00:00.000 without this step and wraps to 00:00:00.000 with it.
  if (millis >= 86400LL * 1000) millis -= 86400LL * 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", millis / 3600000,
                millis / 60000 % 60, millis / 1000 % 60, millis % 1000);
  return text;
}

// Members are built in the order the class declares them. rowsPath_ reads folder_ and rows_ opens
// rowsPath_, so the declarations must keep this order.
RunPage::RunPage(std::string folder)
    : folder_(std::move(folder)),
      rowsPath_(folder_ + "/" + std::string(partName)),
      rows_(rowsPath_) {}

// The cells must match the table head in write, column for column: four that identify the switch,
// four at the settle time, one for stay-put, four over the RMS window, two for the band and three
// for the step response. A cell is written even when its value is missing, or the later ones would
// shift to the left.
void RunPage::addRow(const SwitchRecord& r, const SwitchSettling& settling,
                     const StepResponse& response) {
  const ReportSwitch& s = r.report;
  const std::string number = std::to_string(r.number);
  std::string row = "<tr id=\"switch-" + number + "\" class=\"";
  // The two classes are chosen separately, so a row can be both failed and cut short.
  row += r.failed() ? "fail" : "pass";
  row += r.cutShort() ? " cut\">" : "\">";
  row += "<th scope=\"row\"><a href=\"" + urlPath(switchFigureName(r.number)) + "\">" + number +
         "</a></th>";
  // The time appears twice: as a clock, left blank when clockTime gives nothing, and as the report
  // printed it.
  row += "<td>" + clockTime(s.time.value) + "</td>" + cell(s.time) + cell(s.step);
  row += cell(s.azError, s.settled) + cell(s.elError, s.settled) + cell(s.totalError, s.settled);
  // A switch the log cut short has the verdicts it reached; the stay-put
  // check is known to have passed only once the RMS window was reached.
  row += s.settled ? verdictCell(r.peakFailed()) : logEnded;
  // A recorded failure is shown without asking whether the RMS window was reached, because the
  // check can fail before the log ends. The report's time of failure goes into the cell.
  if (s.stayPutFailure) {
    row +=
        "<td class=\"verdict fail\" title=\"seconds after the switch when the check gave "
        "up\">FAIL " +
        visibleHtml(s.stayPutFailure->text) + "&nbsp;s</td>";
  } else {
    row += s.windowed ? verdictCell(false) : logEnded;
  }
  row += cell(s.azRms, s.windowed) + cell(s.elRms, s.windowed) + cell(s.totalRms, s.windowed);
  // This verdict depends on r.verdicts, not on `windowed` as the three values before it do.
  row += r.verdicts ? verdictCell(r.rmsFailed()) : logEnded;
  row += timeCell(settling.entryMs) + timeCell(settling.settleMs);
  row += figureCell(response.overshootPercent, 1) + figureCell(response.slewRatePeak, 3) +
         timeCell(response.deadTimeMs);
  row += "</tr>\n";
  rows_ << row;
}

void RunPage::write(const FinishedRun& run, std::string_view title,
                    const SettleHistogram* settleTimes, double band) {
  // The rows have to be closed before page.append reads them back by path further down; no row can
  // be added after this.
  rows_.close();
  const std::string pagePath = folder_ + "/" + std::string(runFiles::figuresPage);
  NewTextFile page(pagePath);
  const ReportSummary& sum = run.summary;
  const std::string logName = pathHtml(title);

  page << pageStart("Settling figures: " + std::string(title), style);

  page << "<header>\n<h1>Settling after position switches: <span class=\"name\">" << logName
       << "</span></h1>\n<p class=\"lead\">From the analysis report <span class=\"name\">"
       << pathHtml(run.reportName) << "</span> and the run's files; antenna type "
       << visibleHtml(run.antennaType) << ".</p>\n</header>\n";

  // The summary, as the report gives it.
  const auto fact = [&](std::string_view label, const std::string& value, bool failing = false) {
    // Label and value go into the page as HTML, unescaped. Callers pass text from the run through
    // visibleHtml first, which leaves them free to add entities and tags of their own.
    page << "<tr><th scope=\"row\">" << label << "</th><td" << (failing ? " class=\"fail\"" : "")
         << ">" << value << "</td></tr>\n";
  };
  // The report's counts are text, so they are compared as text: "3" marks the cell as failing,
  // while "0" and an empty count do not.
  const auto count = [](const std::string& n) { return !n.empty() && n != "0"; };
  page << "<section id=\"summary\">\n<h2>Summary</h2>\n<table class=\"facts\">\n";
  fact("Switches in the log (ON and OFF)", visibleHtml(sum.switchesInTotal));
  if (!sum.onlyConsidered.empty())
    fact("Positions considered", "only " + visibleHtml(sum.onlyConsidered));
  fact("Switches measured (pictures)", std::to_string(run.switches));
  fact("Switches that failed a test", std::to_string(run.failing), run.failing > 0);
  fact("Mean position (Az, El)", visibleHtml(sum.meanAzimuth.text) + "&deg;, " +
                                     visibleHtml(sum.meanElevation.text) + "&deg;");
  fact(visibleHtml(sum.settleLabel) + " (RMS over the switches)",
       visibleHtml(sum.settleError.text) + " arcsec");
  fact(visibleHtml(sum.rmsLabel) + " (RMS over the switches)",
       visibleHtml(sum.rms.text) + " arcsec");
  fact("Failed the 3 arcsec peak test", visibleHtml(sum.peakFailures), count(sum.peakFailures));
  fact("Failed the 3 arcsec stay-put test for 0.5 seconds", visibleHtml(sum.stayPutFailures),
       count(sum.stayPutFailures));
  fact("Failed the 0.6 arcsec RMS test", visibleHtml(sum.rmsFailures), count(sum.rmsFailures));
  fact("Report line", "<code>" + visibleHtml(sum.reportLine) + "</code>");
  page << "</table>\n</section>\n";

  // A run without switches still gets its heading and summary, but this notice replaces the
  // figures and the table.
  if (run.switches == 0) {
    page << "<p class=\"none-measured\" id=\"no-switches\">No switch was measured in this run: "
            "there is no picture to show.</p>\n";
  } else {
    page << "<section id=\"chart\">\n<h2>Every switch</h2>\n<figure>\n<img src=\""
         << urlPath(SummaryChart::fileName)
         << "\" width=\"960\" height=\"720\" alt=\"For every measured switch, the total error "
            "at the settle time against the 3 arcsec limit and the RMS over the window against "
            "the 0.6 arcsec limit\">\n<figcaption>Failing switches are marked in red (peak and "
            "RMS tests) and orange (stay-put test only); the dashed lines are the limits. "
            "Logarithmic scale.</figcaption>\n</figure>\n</section>\n";

    if (settleTimes != nullptr) {
      // Only p50 is tested before p90 and max are read as well, so spread() has to set all three
      // together or none. Without them the caption gives just the count of switches that stayed
      // within the band.
      const Spread spread = settleTimes->spread();
      page << "<section id=\"settle-times\">\n<h2>Settle times</h2>\n<figure>\n<img src=\""
           << urlPath(SettleHistogram::fileName)
           << "\" width=\"960\" height=\"540\" alt=\"Histogram of how long each switch took "
              "to stay within the band, with the specified settle time\">\n<figcaption>"
           << std::to_string(settleTimes->settled()) << " of " << std::to_string(run.switches)
           << " switches stayed within " << plainDecimal(band) << " arcsec"
           << (spread.p50 ? "; median " + threeDecimals(*spread.p50) + " s, 90th percentile " +
                                threeDecimals(*spread.p90) + " s, longest " +
                                threeDecimals(*spread.max) + " s"
                          : std::string())
           << ". Every switch and how it settled: <a href=\"" << urlPath(SwitchesCsv::fileName)
           << "\">" << SwitchesCsv::fileName << "</a>.</figcaption>\n</figure>\n</section>\n";
    }

    page << "<section id=\"step-responses\">\n<h2>Step responses</h2>\n<figure>\n<img src=\""
         << urlPath(StepResponses::fileName)
         << "\" width=\"960\" height=\"540\" alt=\"Every switch's error on the step's axis over "
            "its value at the switch, against the time after the switch\">\n<figcaption>Below "
            "0 the antenna overshoots; odd and even switches in two colours.</figcaption>\n"
            "</figure>\n</section>\n";
    page << "<section id=\"spectrum\">\n<h2>Error spectrum while dwelling</h2>\n";
    // The flag starts false, so unless setSpectrumDrawn(true) came before, the page shows the
    // notice and links neither the picture nor the two CSV files.
    if (spectrumDrawn_) {
      page << "<figure>\n<img src=\"" << urlPath(spectrumPicture::fileName)
           << "\" width=\"960\" height=\"540\" alt=\"Power spectral density of the azimuth "
              "and elevation errors while the antenna dwells, with 1 Hz marked\">\n"
              "<figcaption>Below 1 Hz wind, above it the servo and the structure. The "
              "spectrum: <a href=\""
           << urlPath(spectrumCsv::fileName) << "\">" << spectrumCsv::fileName
           << "</a>; its figures: <a href=\"" << urlPath(spectrumBandsCsv::fileName) << "\">"
           << spectrumBandsCsv::fileName << "</a>.</figcaption>\n</figure>\n";
    } else {
      page << "<p class=\"none-measured\">No dwell was long enough for a segment of "
           << std::to_string(DwellPowerDensity::segmentLength) << " samples.</p>\n";
    }
    page << "</section>\n";

    // The spans of the group row, 4 + 4 + 1 + 4 + 2 + 3, add up to the 18 columns of the row below
    // it. A new column needs a heading there, a wider span here and a cell in addRow.
    page << "<section id=\"switches\">\n<h2>Switches</h2>\n<p class=\"lead\">Each switch number "
            "opens the switch's picture. Errors in arcsec, commanded minus actual.</p>\n"
         << "<table class=\"switches\">\n<thead>\n<tr class=\"group\"><th colspan=\"4\"></th>"
         << "<th colspan=\"4\">At the settle time</th><th></th>"
         << "<th colspan=\"4\">Over the RMS window</th>"
         << "<th colspan=\"2\">Within " << plainDecimal(band) << "&Prime;</th>"
         << "<th colspan=\"3\">Step response</th></tr>\n"
         << "<tr><th scope=\"col\">Switch</th><th scope=\"col\">UT (hh:mm:ss)</th>"
         << "<th scope=\"col\">Time (s)</th><th scope=\"col\">Step (deg)</th>"
         << "<th scope=\"col\">Az error (arcsec)</th><th scope=\"col\">El error (arcsec)</th>"
         << "<th scope=\"col\">Total error (arcsec)</th><th scope=\"col\">3&Prime; peak</th>"
         << "<th scope=\"col\">Stay-put 0.5&nbsp;s</th>"
         << "<th scope=\"col\">Az RMS (arcsec)</th><th scope=\"col\">El RMS (arcsec)</th>"
         << "<th scope=\"col\">Total RMS (arcsec)</th><th scope=\"col\">0.6&Prime; RMS</th>"
         << "<th scope=\"col\" title=\"the first sample within the band\">Entry (s)</th>"
         << "<th scope=\"col\" title=\"from this sample on, every sample of the switch stays "
            "within the band\">Settle time (s)</th>"
         << "<th scope=\"col\">Overshoot (%)</th><th scope=\"col\">Peak slew (&deg;/s)</th>"
         << "<th scope=\"col\" title=\"before the error of the step's axis falls by 1 %\">"
            "Dead time (s)</th></tr>\n"
         << "</thead>\n<tbody>\n";
    // The rows are complete HTML already and were escaped when addRow wrote them, so they are
    // copied in as they are.
    page.append(rowsPath_);
    page << "</tbody>\n</table>\n</section>\n";
  }

  page << pageEnd(
      "Made by pointingProbeFigures from the files of the run. The pictures are in this "
      "folder: <code>switch-NNNN.svg</code> per switch, <code>" +
      std::string(SummaryChart::fileName) + "</code> and <code>" +
      std::string(SettleHistogram::fileName) + "</code>; the switches' figures in <code>" +
      std::string(SwitchesCsv::fileName) + "</code>.");
  page.close();
  // The part file goes last, once the page that took in its rows is closed. The result is not
  // checked: a file that cannot be removed stays behind without failing the run.
  std::remove(rowsPath_.c_str());
}

}  // namespace probe
