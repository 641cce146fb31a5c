#include "kit/program/ProgramLogName.h"

#include "output/ReportName.h"
#include "text/reading/NoCase.h"

namespace probe {
namespace {

// Longest cleaned name kept: "./", the name and its report stay well within
// the program's 60-character file name field.
constexpr std::size_t longestName = 40;

std::string cleaned(std::string_view name) {
  std::string clean(name);
  for (char& c : clean) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
    if (!kept) c = '_';
  }
  return clean;
}

// Cuts the part before the last dot, so that the ending stays.
std::string shortened(const std::string& name) {
  if (name.size() <= longestName) return name;
  const std::size_t dot = name.rfind('.');
  const std::size_t ending = dot == std::string::npos ? 0 : name.size() - dot;
  if (ending == 0 || ending > longestName / 2) return name.substr(0, longestName);
  return name.substr(0, longestName - ending) + name.substr(dot);
}

}  // namespace

std::string cleanedFileName(std::string_view fileName) { return shortened(cleaned(fileName)); }

std::string programLogName(std::string_view fileName,
                           const std::function<bool(std::string_view)>& isTaken) {
  std::string name = cleanedFileName(fileName);
  // Without a dot the report would be the hidden ".pchk", named after no log.
  if (name.find('.', 1) == std::string::npos) name += ".dat";
  if (endsWithNoCase(name, ".pchk")) name += ".log";
  if (isTaken(name)) name = "log_" + name;
  return name;
}

std::string programArgument(std::string_view logName) { return "./" + std::string(logName); }

std::string programReportName(std::string_view logName) {
  return defaultReportName(programArgument(logName)).substr(2);
}

}  // namespace probe
