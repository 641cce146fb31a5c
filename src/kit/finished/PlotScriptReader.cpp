#include "kit/finished/PlotScriptReader.h"

#include "kit/finished/UnquoteGnuplot.h"
#include "output/FileUnits.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"
#include "text/reading/FieldValue.h"
#include "text/reading/TextField.h"

namespace probe {
namespace {

// Block lines written as fixed text, by their place in the block (from 0).
struct FixedLine {
  int place;
  std::string_view text;
  bool wholeLine;  // false: the line only begins with the text
};

constexpr FixedLine fixedLines[] = {
    {3, "set yrange [ -3: 3]", true},
    {4, "set xlabel \"UT time (sec)\"", true},
    {5, "set ylabel \"Position offset (arcsec)\"", true},
    {11, "plot \"pointingProbePlot.dat\" using ($01):($02)", false},
    {12, "\"pointingProbePlot.dat\" using ($01):($03)", false},
    {13, "\"pointingProbePlot.dat\" using ($01):($04)", false},
    {14, "pause 1", true},
    {15, "#pause -1", false},
    {16, " ", true},
};

constexpr std::string_view banner = "#########################";
constexpr std::string_view titleStart = "set title \"";
constexpr std::string_view titleEnd = " --- switch #";  // then the number and a quote

}  // namespace

PlotScriptReader::PlotScriptReader(std::string_view name)
    : file_(openForReading(name, unit::plotScript)) {}

std::string_view PlotScriptReader::nextLine() {
  std::string_view line;
  if (!file_->takeLine(line)) {
    throw CommandError(file_->name() + " ends without its \"exit\" line: the run did not finish");
  }
  ++line_;
  return line;
}

void PlotScriptReader::notOurs(std::string_view what) const {
  throw CommandError(file_->name() + ", line " + std::to_string(line_) +
                     ": not the analysis's plot script (" + std::string(what) + ")");
}

std::optional<ScriptBlock> PlotScriptReader::next() {
  std::string_view line = nextLine();
  if (line == "exit") {
    std::string_view after;
    if (file_->takeLine(after)) notOurs("lines after \"exit\"");
    return std::nullopt;
  }
  ScriptBlock block;
  if (line != banner) notOurs("no switch block");

  // The switch number: "(a,i4,a)".
  line = nextLine();
  if (!startsWith(line, "# switch #") || line.size() != 14) notOurs("no switch number");
  block.numberField = line.substr(10, 4);

  // The time range: "set xrange [", f9.2, ":", f9.2, "]".
  line = nextLine();
  if (!startsWith(line, "set xrange [") || line.size() != 32) notOurs("no time range");
  const auto from = realIn(line.substr(12, 9));
  const auto to = realIn(line.substr(22, 9));
  if (!from || !to) notOurs("no time range");
  block.from = *from;
  block.to = *to;

  for (int place = 3; place < 17; ++place) {
    line = nextLine();
    if (place == 6) {
      // The title: the quoted name, " --- switch #", the number and a quote.
      const std::size_t tail = titleEnd.size() + 4 + 1;
      if (!startsWith(line, titleStart) || line.size() < titleStart.size() + tail ||
          line.substr(line.size() - tail, titleEnd.size()) != titleEnd ||
          line.substr(line.size() - 5, 4) != block.numberField || line.back() != '"')
        notOurs("no title");
      block.inputName =
          unquoteGnuplot(line.substr(titleStart.size(), line.size() - titleStart.size() - tail));
    } else if (place >= 7 && place <= 10) {
      // The marks: "set arrow from", f9.2, ",y to ", f9.2, ",y nohead lt 0".
      const std::string_view y = place <= 8 ? "-3" : place == 9 ? "0.6" : "-0.6";
      const std::string_view yEnd = place <= 8 ? "3" : y;
      const std::string middle = "," + std::string(y) + " to ";
      const std::string end = "," + std::string(yEnd) + " nohead lt 0";
      if (!startsWith(line, "set arrow from") ||
          line.size() != 14 + 9 + middle.size() + 9 + end.size() ||
          line.substr(23, middle.size()) != middle || !line.ends_with(end))
        notOurs("no settling mark");
      const auto x1 = realIn(line.substr(14, 9));
      const auto x2 = realIn(line.substr(14 + 9 + middle.size(), 9));
      if (!x1 || !x2) notOurs("no settling mark");
      if (place == 7) block.settle = *x1;
      if (place == 8) block.stayPutEnd = *x1;
      if (place == 9) {
        block.windowStart = *x1;
        block.windowEnd = *x2;
      }
    } else {
      for (const FixedLine& fixed : fixedLines) {
        if (fixed.place != place) continue;
        if (fixed.wholeLine ? line != fixed.text : !startsWith(line, fixed.text))
          notOurs("a line of the block differs");
      }
    }
  }
  return block;
}

}  // namespace probe
