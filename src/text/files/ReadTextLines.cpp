#include "text/files/ReadTextLines.h"

#include <unistd.h>

#include <string_view>

#include "text/files/Files.h"

namespace probe {
namespace {

// The unit under which a run's file is read; one is open at a time.
constexpr int runFileUnit = 40;

}  // namespace

std::vector<std::string> readTextLines(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error) || ::access(file.c_str(), R_OK) != 0)
    return {};
  std::vector<std::string> lines;
  const auto input = openForReading(file.string(), runFileUnit, OnFailure::throwError);
  std::string_view line;
  while (input->takeLine(line)) lines.emplace_back(line);
  input->close();
  return lines;
}

}  // namespace probe
