/*
 * Reads the analysis report from top to bottom: the constructor takes the header, next() one
 * switch block per call, and summary() the closing figures. They all draw lines through take(),
 * which can hand out again one line that was read too far, and through need(), which treats the
 * end of the file as an unfinished run. summary() must start at the summary's heading, and both
 * next() and skipToSummary() leave the reader there when they reach it. The tolerant reading at
 * the end uses the same steps but keeps what it got when a line is refused.
 */
#include "kit/finished/ReportReader.h"

#include <unistd.h>

#include <filesystem>

#include "output/FileUnits.h"
#include "output/ReportLayout.h"
#include "output/ReportPhrases.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"
#include "text/reading/FieldValue.h"
#include "text/reading/TextField.h"

namespace probe {
namespace {

namespace phrase = reportPhrases;
namespace layout = reportLayout;

// The header's lines are free-form: a blank, then the phrase.
const std::string inputFileStart = " " + std::string(phrase::inputFile);
const std::string antennaStart = " " + std::string(phrase::antennaType);

// The words before a line's last "=", without the blanks around them.
std::string labelOf(std::string_view line) {
  // A line without "=" is returned whole, since rfind then gives npos and substr takes everything.
  return std::string(trimBoth(line.substr(0, line.rfind('='))));
}

// The count that begins a free-form line such as " 3  failed ..."; empty
// when there is none.
std::string leadingCount(std::string_view field) {
  // Going through the integer and back leaves the bare digits, without the field's blanks.
  const auto count = integerIn(field);
  return count ? std::to_string(*count) : std::string();
}

}  // namespace

ReportReader::ReportReader(std::string_view name)
    : file_(openForReading(name, unit::report, OnFailure::throwError)) {
  // The log's name may hold line feeds: it then runs over several lines, up
  // to the antenna type's.
  std::string line = need("no header");
  if (!startsWith(line, inputFileStart)) notOurs("no \"Input file:\" header");
  inputName_ = line.substr(inputFileStart.size());
  // Lines are added to the name until the antenna type's line comes; if it never does, need()
  // throws at the end of the file.
  for (line = need("no antenna type"); !startsWith(line, antennaStart);
       line = need("no antenna type")) {
    inputName_ += '\n';
    inputName_ += line;
  }
  antennaType_ = line.substr(antennaStart.size());
}

// A held line goes out before the file is read further. It was counted in line_ when first read,
// so it is not counted again.
std::optional<std::string> ReportReader::take() {
  if (held_) {
    std::optional<std::string> line = std::move(held_);
    // An optional that was moved from still counts as filled; without the reset the next call
    // would hand out a leftover string instead of reading on.
    held_.reset();
    return line;
  }
  std::string_view line;
  if (!file_->takeLine(line)) return std::nullopt;
  ++line_;
  return std::string(line);
}

std::string ReportReader::need(std::string_view what) {
  std::optional<std::string> line = take();
  if (!line) {
    throw CommandError(file_->name() + " ends before its summary (" + std::string(what) +
                       "): the run did not finish");
  }
  return *line;
}

void ReportReader::notOurs(std::string_view what) const {
  throw CommandError(file_->name() + ", line " + std::to_string(line_) +
                     ": not the analysis's report (" + std::string(what) + ")");
}

// The rule on the first line decides: the summary's ends the switches, a switch's opens a block.
// The summary's rule is used up here, so the next line is the heading that summary() expects.
std::optional<ReportSwitch> ReportReader::next() {
  const std::string rule = need("no summary block");
  if (rule == phrase::summaryRule) return std::nullopt;
  if (rule != phrase::switchRule) notOurs("no switch block");

  ReportSwitch block;
  std::string line = need("no switch number");
  if (!startsWith(line, phrase::switchNumber) ||
      line.size() != phrase::switchNumber.size() + layout::numberWidth)
    notOurs("no switch number");
  block.numberField = line.substr(phrase::switchNumber.size(), layout::numberWidth);

  line = need("no switch time");
  // The exact length makes sure that the fixed columns cut out below lie within the line.
  if (!startsWith(line, phrase::switchTime) || line.size() != layout::switchTimeLength ||
      line.substr(layout::stepAt - phrase::stepDistance.size(), phrase::stepDistance.size()) !=
          phrase::stepDistance)
    notOurs("no switch time");
  block.time = Printed::of(std::string_view(line).substr(layout::timeAt, layout::timeWidth));
  block.step = Printed::of(std::string_view(line).substr(layout::stepAt, layout::stepWidth));
  // Only the time has to be a number; a step too wide for its field is let through as its printed
  // text with the value NaN.
  if (!block.time.isNumber()) notOurs("no switch time");

  // What follows depends on how far the switch was measured.
  while (std::optional<std::string> next = take()) {
    const std::string_view text = *next;
    // The switch was cut short and the summary follows. Its rule is put back, so that the next
    // call of next() finds it and reports the end. If the file ends here instead, this block is
    // still returned and the next call throws.
    if (startsWith(text, phrase::summaryRule)) {
      held_ = std::move(next);
      break;
    }
    if (startsWith(text, phrase::azimuth)) {
      block.azimuth = Printed::afterEquals(text);
    } else if (startsWith(text, phrase::elevation)) {
      block.elevation = Printed::afterEquals(text);
    } else if (startsWith(text, phrase::azError)) {
      block.azError = Printed::afterEquals(text);
    } else if (startsWith(text, phrase::elError)) {
      block.elError = Printed::afterEquals(text);
    } else if (startsWith(text, phrase::totalError)) {
      block.totalError = Printed::afterEquals(text);
      // The total error alone marks the switch as settled, just as the total RMS below marks it as
      // windowed; a block without these lines keeps both flags false.
      block.settled = true;
    } else if (text == phrase::stayPutFailed) {
      // This failure takes two lines: the fixed message and then the one with the time, which
      // stands between two set phrases.
      const std::string when = need("no stay-put time");
      constexpr std::string_view start = phrase::stayPutTime;
      constexpr std::string_view end = phrase::stayPutTimeEnd;
      if (!startsWith(when, start) || !when.ends_with(end)) notOurs("no stay-put time");
      block.stayPutFailure = Printed::of(
          std::string_view(when).substr(start.size(), when.size() - start.size() - end.size()));
    } else if (startsWith(text, phrase::azRms)) {
      block.azRms = Printed::afterEquals(text);
    } else if (startsWith(text, phrase::elRms)) {
      block.elRms = Printed::afterEquals(text);
    } else if (startsWith(text, phrase::totalRms)) {
      block.totalRms = Printed::afterEquals(text);
      block.windowed = true;
      // The block's last line: a reader who follows a report being written
      // has the whole switch without waiting for the next block.
      break;
    } else {
      notOurs("a line of a switch block differs");
    }
  }
  return block;
}

// The heading counts only directly after a summary rule; any other line in between clears the
// flag. The heading is then held, so that summary() reads it as its first line, just as it would
// after next() has returned nothing.
bool ReportReader::skipToSummary() {
  bool afterRule = false;
  while (std::optional<std::string> line = take()) {
    if (afterRule && *line == phrase::summaryHeading) {
      held_ = std::move(line);
      return true;
    }
    afterRule = *line == phrase::summaryRule;
  }
  return false;
}

void ReportReader::summary(ReportSummary& summary) {
  // Set before any line is read, so that it stays in the caller's summary even when the first line
  // is refused.
  summary.antennaType = antennaType_;
  if (need("no summary") != phrase::summaryHeading) notOurs("no summary");

  std::string line = need("no switch count");
  const std::string thereAre = " " + std::string(phrase::thereAre);
  if (!startsWith(line, thereAre)) notOurs("no switch count");
  summary.switchesInTotal = leadingCount(std::string_view(line).substr(thereAre.size()));
  if (summary.switchesInTotal.empty()) notOurs("no switch count");

  line = need("no mean position");
  const std::string only = " " + std::string(phrase::only);
  // This line is there only for a run over odd or even switches. It stands where the mean position
  // is otherwise expected, so another line has to be read after it.
  if (startsWith(line, only)) {
    const std::size_t end = line.find(phrase::considered);
    if (end == std::string::npos) notOurs("no parity line");
    summary.onlyConsidered =
        trimRight(std::string_view(line).substr(only.size(), end - only.size()));
    line = need("no mean position");
  }
  // The opening words and the exact length are both checked before the two means are cut out by
  // column.
  if (!startsWith(line, " " + std::string(phrase::meanPosition) + std::string(layout::meanOpen)) ||
      line.size() != layout::meanPositionLength)
    notOurs("no mean position");
  summary.meanAzimuth =
      Printed::of(std::string_view(line).substr(layout::meanAzimuthAt, layout::meanAzimuthWidth));
  summary.meanElevation = Printed::of(
      std::string_view(line).substr(layout::meanElevationAt, layout::meanElevationWidth));

  line = need("no total position error");
  if (!startsWith(line, phrase::settleError)) notOurs("no total position error");
  // The label is kept as printed because it carries the settle time, as in "Total position error
  // after 1.5 seconds"; the RMS label below carries the window in the same way.
  summary.settleLabel = labelOf(line);
  summary.settleError = Printed::afterEquals(line);

  line = need("no total position RMS");
  if (!startsWith(line, phrase::windowRms)) notOurs("no total position RMS");
  summary.rmsLabel = labelOf(line);
  summary.rms = Printed::afterEquals(line);

  struct Count {
    std::string_view words;
    std::string* into;
  };
  // The report's peak line ends with a full stop.
  const std::string peakFailures = std::string(phrase::peakFailures) + ".";
  // The order is that of the report's lines: the loop reads one line per entry and accepts no
  // other order.
  const Count counts[] = {
      {peakFailures, &summary.peakFailures},
      {phrase::stayPutFailures, &summary.stayPutFailures},
      {phrase::rmsFailures, &summary.rmsFailures},
  };
  for (const Count& count : counts) {
    line = need("no failure count");
    *count.into = line.ends_with(count.words) ? leadingCount(line) : std::string();
    // An empty count stands for both cases, a line that does not end with the expected words and
    // one that does not begin with a number.
    if (count.into->empty()) notOurs("no failure count");
  }

  line = need("no report line");
  if (!startsWith(line, phrase::reportLine)) notOurs("no report line");
  // Drops the first character of the line and keeps the rest as printed.
  summary.reportLine = line.substr(1);
  // The report line must be the last; anything after it is refused, though the summary is already
  // filled in by then.
  if (take()) notOurs("lines after the summary");
}

ReportSummary readSummaryTolerantly(const std::string& reportFile) {
  ReportSummary summary;
  std::error_code error;
  // The error code form does not throw on a missing path. A folder or an unreadable file also ends
  // here with an empty summary, before any attempt to open it.
  if (!std::filesystem::is_regular_file(reportFile, error) ||
      ::access(reportFile.c_str(), R_OK) != 0) {
    return summary;
  }
  try {
    ReportReader report(reportFile);
    // If the header is refused or no summary block is found, all fields stay empty, the antenna
    // type too, because summary() is what fills them in.
    if (report.skipToSummary()) report.summary(summary);
  } catch (const CommandError&) {
    // What was read before the line refused stays.
  }
  return summary;
}

}  // namespace probe
