#include "kit/picture/SwitchFigure.h"

#include "kit/picture/SwitchFigureName.h"
#include "kit/gnuplot/GnuplotNumber.h"
#include "kit/gnuplot/SvgTerminal.h"
#include "output/GnuplotQuote.h"

namespace probe::switchFigure {
namespace {

// A line from (x1, y1) to (x2, y2) drawn as the plot script draws its marks.
void appendMark(std::string& commands, double x1, std::string_view y1, double x2,
                std::string_view y2) {
  commands += "set arrow from ";
  commands += gnuplotNumber(x1, 2);
  commands += ',';
  commands += y1;
  commands += " to ";
  commands += gnuplotNumber(x2, 2);
  commands += ',';
  commands += y2;
  commands += " nohead lt 0\n";
}

// Arrow styles of the preamble for the lines across the picture at the
// switch's entry into the band and at its settle time.
constexpr int entryStyle = 8;
constexpr int settleStyle = 9;

// A line across the picture at a time after the switch, and the words that
// name it. gnuplot evaluates every number of a command with system calls
// around it, so the marks take their look from a style and name their
// times in the title: a key entry or a label per picture would cost more
// than every other mark together.
std::string timeMark(std::string& commands, const SwitchRecord& record, long long afterMs,
                     int style, std::string_view what) {
  const std::string at =
      gnuplotNumber(record.report.time.value + static_cast<double>(afterMs) / 1000, 3);
  commands += "set arrow from " + at + ",-3 to " + at + ",3 as " + std::to_string(style) + "\n";
  return std::string(what) + " " + gnuplotNumber(static_cast<double>(afterMs) / 1000, 3) + " s";
}

}  // namespace

std::string preamble() {
  return "set encoding utf8\n" + svgTerminal(960, 540) +
         // The time axis is the log's time of day, read as a clock shows it
         // (a time past midnight as the next day's clock).
         "set xlabel \"UT (hh:mm:ss)\"\n"
         "set format x \"%H:%M:%S\" timedate\n"
         "set ylabel \"Position offset (arcsec)\"\n"
         "set yrange [ -3: 3]\n"
         // The entry into the band in orange dashes, the settle time in brown.
         "set style arrow " +
         std::to_string(entryStyle) + " nohead lt 1 lw 2 lc rgb \"#e69f00\" dt 2\n" +
         "set style arrow " + std::to_string(settleStyle) +
         " nohead lt 1 lw 2 lc rgb \"#8c2d04\" dt 1\n";
}

std::string title(std::string_view logName, const SwitchRecord& record) {
  std::string text(logName);
  text += " --- switch #" + std::to_string(record.number) + " --- ";
  std::string failures;
  const auto add = [&](bool failed, std::string_view test) {
    if (!failed) return;
    failures += failures.empty() ? "" : ", ";
    failures += test;
  };
  add(record.peakFailed(), "peak 3 arcsec");
  add(record.stayPutFailed(), "stay-put 0.5 s");
  add(record.rmsFailed(), "RMS 0.6 arcsec");
  if (!failures.empty()) text += "FAILED: " + failures;
  if (record.cutShort())
    text += failures.empty() ? "cut short by the end of the log" : "; cut short";
  if (failures.empty() && !record.cutShort()) text += "passed";
  return text;
}

namespace {

// The commands that draw the switch on gnuplot's output as it stands.
void appendDrawing(std::string& commands, std::string_view logName, const SwitchRecord& record,
                   const SwitchSettling& settling, std::span<const PlotSample> samples) {
  const ScriptBlock& marks = record.marks;
  commands +=
      "set xrange [" + gnuplotNumber(marks.from, 2) + ":" + gnuplotNumber(marks.to, 2) + "]\n";
  commands += "unset arrow\n";
  appendMark(commands, marks.settle, "-3", marks.settle, "3");
  appendMark(commands, marks.stayPutEnd, "-3", marks.stayPutEnd, "3");
  appendMark(commands, marks.windowStart, "0.6", marks.windowEnd, "0.6");
  appendMark(commands, marks.windowStart, "-0.6", marks.windowEnd, "-0.6");
  // When the switch came within the band (orange dashes), and when for good
  // (a brown line): marked, and named after the title.
  std::string times;
  if (settling.entryMs) {
    times += timeMark(commands, record, *settling.entryMs, entryStyle, "within the band after");
  }
  if (settling.settleMs) {
    times += times.empty() ? "" : ", ";
    times += timeMark(commands, record, *settling.settleMs, settleStyle, "settled after");
  }
  commands += "set title \"" + gnuplotQuote(title(logName, record)) +
              (times.empty() ? "" : " --- " + times) + "\"\n";
  // The samples go inline: gnuplot never reads the whole plot data file.
  commands += "$switch << EOD\n";
  for (const PlotSample& sample : samples) {
    commands += sample.numbersText();
    commands += '\n';
  }
  commands += "EOD\n";
  commands +=
      "plot $switch using 1:2 axes x1y1 title \"Az cmd - on TE\" with lines lw 2 lt 3, "
      "$switch using 1:3 title \"El cmd - on TE\" with lines lw 2 lt 1, "
      "$switch using 1:4 title \"Total position error\" with lines lw 2 lt 2\n";
}

}  // namespace

void append(std::string& commands, std::string_view logName, const SwitchRecord& record,
            const SwitchSettling& settling, std::span<const PlotSample> samples) {
  commands += "set output \"" + switchFigureName(record.number) + "\"\n";
  appendDrawing(commands, logName, record, settling, samples);
  commands += "unset output\n";
}

std::string script(std::string_view logName, const SwitchRecord& record,
                   const SwitchSettling& settling, std::span<const PlotSample> samples) {
  std::string commands = preamble();
  appendDrawing(commands, logName, record, settling, samples);
  return commands;
}

}  // namespace probe::switchFigure
