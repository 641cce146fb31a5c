/*
 * Turns the switch table's text into verdicts, one row per call, and refuses a line that departs
 * from the fixed columns. The constructor takes the header line, so next() starts at the first
 * row; the line count kept between calls serves the error messages.
 */
#include "kit/finished/SwitchTableReader.h"

#include "output/FileUnits.h"
#include "output/SwitchTableLayout.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"
#include "text/reading/TextField.h"

namespace probe {
namespace {

namespace layout = switchTableLayout;

std::optional<bool> passed(std::string_view verdict) {
  if (verdict == layout::passed) return true;
  if (verdict == layout::failed) return false;
  return std::nullopt;
}

}  // namespace

SwitchTableReader::SwitchTableReader(std::string_view name)
    : file_(openForReading(name, unit::switchTable, OnFailure::throwError)) {
  std::string_view line;
  if (!file_->takeLine(line) || line != layout::header) {
    throw CommandError(file_->name() + " does not begin with the switch table's header");
  }
  line_ = 1;
}

std::optional<SwitchVerdicts> SwitchTableReader::next() {
  std::string_view line;
  if (!file_->takeLine(line)) return std::nullopt;
  ++line_;
  constexpr std::size_t peakEnd = layout::peakAt + layout::verdictWidth;
  // The length is tested first: substr throws std::out_of_range for a start past the end, and a
  // short line has to reach the CommandError below instead.
  const bool laidOut =
      line.size() == layout::rowLength &&
      isBlank(line.substr(layout::numberWidth, layout::peakAt - layout::numberWidth)) &&
      isBlank(line.substr(peakEnd, layout::rmsAt - peakEnd));
  const auto peak =
      laidOut ? passed(line.substr(layout::peakAt, layout::verdictWidth)) : std::nullopt;
  const auto rms =
      laidOut ? passed(line.substr(layout::rmsAt, layout::verdictWidth)) : std::nullopt;
  if (!peak || !rms) {
    throw CommandError(file_->name() + ", line " + std::to_string(line_) +
                       ": not a row of the switch table");
  }
  // The number's columns are copied as they stand, blanks included, because SwitchSequence
  // compares them as text with the plot script's.
  return SwitchVerdicts{std::string(line.substr(0, layout::numberWidth)), *peak, *rms};
}

}  // namespace probe
