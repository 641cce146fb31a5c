#include "kit/finished/LastLoggedInput.h"

#include "output/FileUnits.h"
#include "text/files/Files.h"

namespace probe {
namespace {

// Where the name starts on a line that begins a run's record: three counts,
// each after one blank, then four blanks. npos on any other line.
std::size_t nameStart(std::string_view line) {
  std::size_t at = 0;
  for (int count = 0; count < 3; ++count) {
    if (at >= line.size() || line[at] != ' ') return std::string_view::npos;
    const std::size_t digits = line.find_first_not_of("0123456789", ++at);
    if (digits == at || digits == std::string_view::npos) return std::string_view::npos;
    at = digits;
  }
  return line.substr(at, 4) == "    " ? at + 4 : std::string_view::npos;
}

}  // namespace

std::optional<std::string> lastLoggedInput(std::string_view failureLog) {
  if (!fileExists(failureLog)) return std::nullopt;
  const auto file = openForReading(failureLog, unit::failureLog, OnFailure::throwError);
  std::optional<std::string> name;
  std::string_view line;
  while (file->takeLine(line)) {
    const std::size_t start = nameStart(line);
    if (start != std::string_view::npos) {
      name = std::string(line.substr(start));
    } else if (name) {
      *name += '\n';
      *name += line;
    }
  }
  return name;
}

}  // namespace probe
