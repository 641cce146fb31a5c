/*
 * Walks the run's gnuplot script one switch block at a time and takes from it the times, the
 * switch number and the log's name. next() reads a block's lines in their fixed order through
 * nextLine(), which counts them for the error messages and treats the end of the file as an
 * unfinished run. Fixed text is compared with the layout, and times are cut out at columns
 * computed from it. The reader is done when "exit" has been read as the last line.
 */
#include "kit/finished/PlotScriptReader.h"

#include "output/FileUnits.h"
#include "output/PlotScriptLayout.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"
#include "text/reading/FieldValue.h"
#include "text/reading/TextField.h"

namespace probe {
namespace {

namespace layout = plotScriptLayout;

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// A time of the script, as "f9.2" writes it.
std::optional<double> timeIn(std::string_view line, std::size_t at) {
  // The length is tested first because substr throws when it starts beyond the end of the line.
  return line.size() < at + layout::timeWidth ? std::nullopt
                                              : realIn(line.substr(at, layout::timeWidth));
}

}  // namespace

std::string unquoteGnuplot(std::string_view quoted) {
  std::string text;
  text.reserve(quoted.size());
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    const char c = quoted[i];
    // A backslash at the very end has nothing to escape and is kept.
    if (c != '\\' || i + 1 == quoted.size()) {
      text += c;
      continue;
    }
    const char next = quoted[i + 1];
    if (next == '\\' || next == '"' || next == '`') {
      text += next;
      // Skipping the escaped character keeps it from starting an escape of its own: two
      // backslashes followed by 012 give one backslash and the digits, not a line feed.
      ++i;
    } else if (i + 3 < quoted.size() && isOctal(next) && isOctal(quoted[i + 2]) &&
               isOctal(quoted[i + 3])) {
      // Three bits for each digit: "\012" gives 0 * 64 + 1 * 8 + 2 = 10, the line feed.
      text += static_cast<char>(((next - '0') << 6) | ((quoted[i + 2] - '0') << 3) |
                                (quoted[i + 3] - '0'));
      i += 3;
    } else {
      text += c;
    }
  }
  return text;
}

PlotScriptReader::PlotScriptReader(std::string_view name)
    : file_(openForReading(name, unit::plotScript, OnFailure::throwError)) {}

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

// Expects to stand at the start of a block or at "exit". A CommandError leaves the reader in the
// middle of a block, so reading cannot be resumed after one.
std::optional<ScriptBlock> PlotScriptReader::next() {
  std::string_view line = nextLine();
  if (line == layout::end) {
    std::string_view after;
    if (file_->takeLine(after)) {
      ++line_;
      notOurs("lines after \"exit\"");
    }
    return std::nullopt;
  }
  ScriptBlock block;
  if (line != layout::banner) notOurs("no switch block");

  line = nextLine();
  if (!startsWith(line, layout::numberLead) ||
      line.size() != layout::numberLead.size() + layout::numberWidth)
    notOurs("no switch number");
  // Kept as text, since a number too wide for its columns is printed as asterisks; the title
  // further down must repeat the same characters.
  block.numberField = line.substr(layout::numberLead.size(), layout::numberWidth);

  line = nextLine();
  // The column where the second time starts. Together with the exact line length checked below, it
  // fixes the place of both times.
  const std::size_t toAt =
      layout::rangeLead.size() + layout::timeWidth + layout::rangeMiddle.size();
  if (!startsWith(line, layout::rangeLead) ||
      line.size() != toAt + layout::timeWidth + layout::rangeEnd.size() ||
      line.substr(toAt - layout::rangeMiddle.size(), layout::rangeMiddle.size()) !=
          layout::rangeMiddle ||
      !line.ends_with(layout::rangeEnd))
    notOurs("no time range");
  const auto from = timeIn(line, layout::rangeLead.size());
  const auto to = timeIn(line, toAt);
  if (!from || !to) notOurs("no time range");
  block.from = *from;
  block.to = *to;

  // Places count from 0 within the block: the banner, the number and the time range were 0 to 2.
  for (int place = 3; place < layout::blockLines; ++place) {
    line = nextLine();
    // Negative for the places ahead of the first mark, which are then compared as fixed lines.
    const int mark = place - layout::firstMarkPlace;
    if (place == layout::titlePlace) {
      // The title is measured from its end, because the log's name in the middle can have any
      // length and may itself contain the words of the tail. The test for at least lead plus tail
      // keeps the two from overlapping and the name's length from going below zero.
      const std::size_t tail =
          layout::titleTail.size() + layout::numberWidth + layout::titleEnd.size();
      if (!startsWith(line, layout::titleLead) || line.size() < layout::titleLead.size() + tail ||
          line.substr(line.size() - tail, layout::titleTail.size()) != layout::titleTail ||
          line.substr(line.size() - layout::numberWidth - layout::titleEnd.size(),
                      layout::numberWidth) != block.numberField ||
          !line.ends_with(layout::titleEnd))
        notOurs("no title");
      block.inputName = unquoteGnuplot(
          line.substr(layout::titleLead.size(), line.size() - layout::titleLead.size() - tail));
    } else if (mark >= 0 && mark < static_cast<int>(layout::marks.size())) {
      const layout::Mark& ends = layout::marks[mark];
      const std::size_t toAt = layout::markLead.size() + layout::timeWidth + ends.from.size();
      if (!startsWith(line, layout::markLead) ||
          line.size() != toAt + layout::timeWidth + ends.to.size() ||
          line.substr(toAt - ends.from.size(), ends.from.size()) != ends.from ||
          !line.ends_with(ends.to))
        notOurs("no settling mark");
      const auto x1 = timeIn(line, layout::markLead.size());
      const auto x2 = timeIn(line, toAt);
      if (!x1 || !x2) notOurs("no settling mark");
      // The first two marks give one time each, taken from their left end; the right end must
      // still be a number. The third spans the RMS window, so both its ends are kept.
      if (mark == 0) block.settle = *x1;
      if (mark == 1) block.stayPutEnd = *x1;
      if (mark == 2) {
        block.windowStart = *x1;
        block.windowEnd = *x2;
      }
    } else {
      // Only an entry for this very place is compared; the others in the table belong to other
      // lines.
      for (const layout::FixedLine& fixed : layout::fixedLines) {
        if (fixed.place == place && line != fixed.text) notOurs("a line of the block differs");
      }
    }
  }
  return block;
}

}  // namespace probe
