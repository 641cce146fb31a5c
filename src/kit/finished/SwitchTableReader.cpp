#include "kit/finished/SwitchTableReader.h"

#include "output/FileUnits.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"

namespace probe {
namespace {

constexpr std::string_view header = "Switch#    3\"peak test Pass?   0.6\"rms test Pass?";

// A row as "(i4,14x,a3,18x,a3)" writes it: the switch number, 14 blanks,
// the peak test's verdict, 18 blanks, the RMS test's verdict.
constexpr std::size_t rowLength = 42;

// A verdict: "y  " passed, "NO " failed.
std::optional<bool> passed(std::string_view verdict) {
  if (verdict == "y  ") return true;
  if (verdict == "NO ") return false;
  return std::nullopt;
}

bool blank(std::string_view columns) {
  return columns.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

SwitchTableReader::SwitchTableReader(std::string_view name)
    : file_(openForReading(name, unit::switchTable)) {
  std::string_view line;
  if (!file_->takeLine(line) || line != header) {
    throw CommandError(file_->name() + " does not begin with the switch table's header");
  }
  line_ = 1;
}

std::optional<SwitchVerdicts> SwitchTableReader::next() {
  std::string_view line;
  if (!file_->takeLine(line)) return std::nullopt;
  ++line_;
  const bool laidOut =
      line.size() == rowLength && blank(line.substr(4, 14)) && blank(line.substr(21, 18));
  const auto peak = laidOut ? passed(line.substr(18, 3)) : std::nullopt;
  const auto rms = laidOut ? passed(line.substr(39, 3)) : std::nullopt;
  if (!peak || !rms) {
    throw CommandError(file_->name() + ", line " + std::to_string(line_) +
                       ": not a row of the switch table");
  }
  return SwitchVerdicts{std::string(line.substr(0, 4)), *peak, *rms};
}

}  // namespace probe
