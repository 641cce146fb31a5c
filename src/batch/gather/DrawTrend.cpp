#include "batch/gather/DrawTrend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "batch/gather/LogAxis.h"
#include "batch/plan/OutputFolderFiles.h"
#include "kit/gnuplot/DrawPicture.h"
#include "kit/gnuplot/SvgTerminal.h"
#include "text/files/CommandError.h"
#include "text/reading/FieldValue.h"

namespace probe {
namespace {

constexpr double peakLimit = 3.0;  // arcsec, at the settle time
constexpr double rmsLimit = 0.6;   // arcsec, over the window

// A figure for gnuplot: the number the printed text reads as, written anew
// (the text itself may hold more than the number), or NaN (no point) for
// one that is no finite number or that a failed run left empty.
std::string plotted(const std::string& printed, bool& anyPoint, double& largest) {
  const std::optional<double> value = realIn(printed);
  if (!value || !std::isfinite(*value)) return "NaN";
  anyPoint = true;
  largest = std::max(largest, *value);
  char number[32];
  std::snprintf(number, sizeof number, "%.9g", *value);
  return number;
}

// A panel whose data hold no point at all gets a fixed range, since gnuplot
// cannot scale an empty one.
std::string yRange(bool anyPoint, double fallbackTop) {
  char range[64];
  if (anyPoint) return "set yrange [0:*]\n";
  std::snprintf(range, sizeof range, "set yrange [0:%g]\n", fallbackTop);
  return range;
}

}  // namespace

std::string trendScript(const std::vector<BatchRun>& runs) {
  const LogAxis axis = logAxis(runs);
  bool anyError = false, anyRms = false, anyCount = false, anyFailed = false;
  double largestError = 0, largestRms = 0, largestCount = 0;
  std::string data = "$runs << EOD\n";
  for (const std::size_t i : axis.order) {
    const RunResult& r = runs[i].result;
    data += axis.places[i];
    for (const std::string* figure : {&r.settleErrorAverage, &r.settleErrorRms}) {
      data += " " + plotted(*figure, anyError, largestError);
    }
    for (const std::string* figure : {&r.windowRmsAverage, &r.windowRmsRms}) {
      data += " " + plotted(*figure, anyRms, largestRms);
    }
    for (const std::string* figure : {&r.peakFailures, &r.stayPutFailures, &r.rmsFailures}) {
      data += " " + plotted(*figure, anyCount, largestCount);
    }
    // A run that ended with an error gets a mark on the counts' axis.
    const bool failed = !r.endedWell();
    anyFailed = anyFailed || failed;
    data += failed ? " 0\n" : " NaN\n";
  }
  data += "EOD\n";

  char countRange[96];
  std::snprintf(countRange, sizeof countRange, "set yrange [0:%g]\nset ytics %g\n",
                largestCount + 1, std::max(1.0, std::ceil((largestCount + 1) / 8)));
  // Three panels of one size over one log axis, whose tic labels (names or
  // dates) get the room they need under the last.
  const int height = 1000 + axis.bottomRoom;
  const auto screen = [height](int pixels) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(pixels) / height);
    return std::string(text);
  };
  const std::string layout = "set multiplot layout 3,1 margins 0.07,0.78," +
                             screen(80 + axis.bottomRoom) + "," + screen(height - 80) +
                             " spacing 0," + screen(95) + " title \"" +
                             std::to_string(runs.size()) + (runs.size() == 1 ? " log, " : " logs, ") +
                             axis.ordering() + "\"\n";
  return svgTerminal(1100, height) +
         // The drawing goes to standard output, which is the new trend.svg.
         "set output\nset encoding utf8\n" + data + layout +
         "set grid\n"
         "set key outside right top\n"
         // A limit at the top of a range stays visible.
         "set offsets 0, 0, graph 0.08, 0\n" +
         axis.inner +
         "set title \"Total position error at the settle time\"\n"
         "set ylabel \"arcsec\"\n" +
         yRange(anyError, 2 * peakLimit) +
         "plot $runs using 1:3 with linespoints pt 7 ps 0.4 title \"RMS of the squared values\", "
         "$runs using 1:2 with linespoints pt 6 ps 0.4 title \"simple average\", "
         "3.0 with lines dt 2 lw 2 lc rgb \"red\" title \"3 arcsec peak limit\"\n"
         "set title \"Position RMS over the 2 s window\"\n" +
         yRange(anyRms, 2 * rmsLimit) +
         "plot $runs using 1:5 with linespoints pt 7 ps 0.4 title \"RMS of the squared values\", "
         "$runs using 1:4 with linespoints pt 6 ps 0.4 title \"simple average\", "
         "0.6 with lines dt 2 lw 2 lc rgb \"red\" title \"0.6 arcsec RMS limit\"\n" +
         axis.last +
         "set title \"Failed measurements\"\n"
         "set ylabel \"switches\"\n" +
         countRange +
         "plot $runs using 1:6 with linespoints pt 7 ps 0.4 title \"3 arcsec peak\", "
         "$runs using 1:7 with linespoints pt 5 ps 0.4 title \"3 arcsec for 0.5 s\", "
         "$runs using 1:8 with linespoints pt 9 ps 0.4 title \"0.6 arcsec RMS\"" +
         (anyFailed ? ", $runs using 1:9 with points pt 2 ps 1.5 lw 2 lc rgb \"red\" "
                      "title \"run ended with an error\""
                    : "") +
         "\nunset multiplot\n";
}

void drawTrend(const std::filesystem::path& outputFolder, const std::vector<BatchRun>& runs,
               PictureDrawings& pictures) {
  pictures.draw(outputFolder, outputFile::trend, trendScript(runs));
}

}  // namespace probe
