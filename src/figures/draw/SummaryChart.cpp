#include "figures/draw/SummaryChart.h"

#include <cstdio>
#include <vector>

#include "kit/gnuplot/GnuplotNumber.h"
#include "kit/gnuplot/SvgTerminal.h"
#include "kit/page/VisibleText.h"
#include "output/GnuplotQuote.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

constexpr std::string_view dataName = "summary.dat";

// A total for the chart: an error too large for the report's field, printed
// as asterisks, is at least 1000 arcsec and goes there; a missing one is no
// point.
std::string chartValue(const Printed& total) {
  if (total.isNumber()) return gnuplotNumber(total.value, 4);
  return !total.text.empty() && total.text.front() == '*' ? "1000" : "NaN";
}

// A series drawn from the data file: `y` gives a switch's value, or NaN to
// leave the switch out of the series.
std::string series(const std::string& y, const std::string& style, std::string_view title) {
  return "\"" + std::string(dataName) + "\" using 1:(" + y + ") " + style + " title \"" +
         std::string(title) + "\"";
}

struct Series {
  int points;
  std::string plot;
};

// A panel's plot command: the series that have points (gnuplot warns of an
// empty one) and the limit's line, which every panel has.
std::string plotCommand(const std::vector<Series>& all, std::string_view limit) {
  std::string command = "plot ";
  for (const Series& s : all) {
    if (s.points == 0) continue;
    command += s.plot + ", ";
  }
  command += std::string(limit) + "\n";
  return command;
}

}  // namespace

// The data's columns: switch, total error at the settle time, total RMS,
// then 1 for a failed peak, stay-put and RMS test.
SummaryChart::SummaryChart(std::string folder)
    : dataPath_(std::move(folder) + "/" + std::string(dataName)), data_(dataPath_) {}

void SummaryChart::add(const SwitchRecord& record) {
  if (first_ == 0) first_ = record.number;
  last_ = record.number;
  const bool settled = record.report.settled;
  const bool windowed = record.report.windowed;
  settledPassed_ += settled && !record.peakFailed() && !record.stayPutFailed();
  peakFailed_ += settled && record.peakFailed();
  stayPutOnlyFailed_ += settled && !record.peakFailed() && record.stayPutFailed();
  rmsPassed_ += windowed && !record.rmsFailed();
  rmsFailed_ += windowed && record.rmsFailed();
  const auto flag = [](bool set) { return set ? " 1" : " 0"; };
  data_ << std::to_string(record.number) << " "
        << (settled ? chartValue(record.report.totalError) : "NaN") << " "
        << (windowed ? chartValue(record.report.totalRms) : "NaN") << flag(record.peakFailed())
        << flag(record.stayPutFailed()) << flag(record.rmsFailed()) << "\n";
}

std::string SummaryChart::commands(std::string_view logName, const ReportSummary& summary) {
  data_.close();

  // Below the smallest value the report prints, for zeros on the log scale.
  const std::string floor = "($2 < 1e-4 ? 1e-4 : $2)";
  const std::string rmsFloor = "($3 < 1e-4 ? 1e-4 : $3)";
  const std::string passed = "with points pt 7 ps 0.6 lc rgb \"#1f5fae\"";
  const std::string failed = "with points pt 9 ps 1.3 lc rgb \"#c81e1e\"";
  const std::string stayPut = "with points pt 13 ps 1.2 lc rgb \"#d97b00\"";

  std::string c = "reset\n";
  c += svgTerminal(960, 720);
  c += "set output \"" + std::string(fileName) + "\"\n";
  c += "set multiplot layout 2,1 title \"" + gnuplotQuote(logName) +
       " --- every measured switch\"\n";
  c += "set logscale y\nset format y \"%g\"\nset grid ytics\n";
  // Both panels share their margins, so that their switch axes line up.
  c += "set lmargin at screen 0.08\nset rmargin at screen 0.76\n";
  c += "set key at screen 0.99, graph 1 right top vertical\n";
  c += "set xrange [" + std::to_string(first_ - 1) + ":" + std::to_string(last_ + 1) + "]\n";
  c += last_ - first_ <= 10 ? "set xtics 1\n" : "set xtics autofreq\n";
  c += "set xlabel \"Switch number\"\n";
  c += "set ylabel \"arcsec\"\n";

  c += "set title \"" + gnuplotQuote(visibleText(summary.settleLabel)) + "\"\n";
  c += plotCommand(
      {{settledPassed_, series("$4 == 0 && $5 == 0 ? " + floor + " : NaN", passed, "passed")},
       {peakFailed_, series("$4 > 0 ? " + floor + " : NaN", failed, "failed peak test")},
       {stayPutOnlyFailed_,
        series("$4 == 0 && $5 > 0 ? " + floor + " : NaN", stayPut, "failed stay-put test")}},
      "3 with lines dt 2 lw 2 lc rgb \"#000000\" title \"3 arcsec limit\"");

  c += "set title \"" + gnuplotQuote(visibleText(summary.rmsLabel)) + "\"\n";
  c += plotCommand(
      {{rmsPassed_, series("$6 == 0 ? " + rmsFloor + " : NaN", passed, "passed")},
       {rmsFailed_, series("$6 > 0 ? " + rmsFloor + " : NaN", failed, "failed RMS test")}},
      "0.6 with lines dt 2 lw 2 lc rgb \"#000000\" title \"0.6 arcsec limit\"");
  c += "unset multiplot\nunset output\n";
  return c;
}

void SummaryChart::removeData() { std::remove(dataPath_.c_str()); }

}  // namespace probe
