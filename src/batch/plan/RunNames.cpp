#include "batch/plan/RunNames.h"

#include "batch/plan/RunFolderFiles.h"
#include "output/ReportName.h"
#include "text/files/Fnv1a.h"
#include "text/reading/NoCase.h"

namespace probe {
namespace {

// Longest cleaned name kept: "./", the name and its report stay well within
// the program's 60-character file name field.
constexpr std::size_t longestName = 40;

// Letters, digits, ".", "_" and "-" stay; every other byte becomes "_".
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

RunNames runNamesFor(const std::filesystem::path& absoluteLog, Compression compression) {
  const std::string name = absoluteLog.filename().string();
  std::string unpacked = name;
  if (endsWithNoCase(unpacked, suffixOf(compression)) &&
      unpacked.size() > suffixOf(compression).size()) {
    unpacked.resize(unpacked.size() - suffixOf(compression).size());
  }

  RunNames names;
  names.logName = shortened(cleaned(unpacked));
  // Without a dot the report would be the hidden ".pchk", named after no log.
  if (names.logName.find('.', 1) == std::string::npos) names.logName += ".dat";
  // The report would overwrite a log named like a report, the program or the
  // batch would overwrite one named like a file of theirs.
  if (endsWithNoCase(names.logName, ".pchk")) names.logName += ".log";
  if (isRunFile(names.logName)) names.logName = "log_" + names.logName;

  std::string folder = shortened(cleaned(name));
  if (folder.front() == '.' || folder.front() == '-') folder.front() = '_';
  names.folder = folder + "-" + hexDigits(fnv1aOf(absoluteLog.string()), 12);
  return names;
}

std::string reportNameFor(std::string_view logName) {
  // The program names it after "./" + logName, in the run folder.
  return defaultReportName("./" + std::string(logName)).substr(2);
}

}  // namespace probe
