/*
 * Walks one table for two purposes: looking up a name exactly, and picking the names to stamp.
 */
#include "batch/plan/RunFolderFiles.h"

#include <algorithm>

namespace probe {

bool isRunFile(std::string_view name) {
  return std::any_of(runFolderFiles.begin(), runFolderFiles.end(),
                     [name](const RunFolderFile& file) { return file.name == name; });
}

std::vector<std::string> stampedRunFiles(const std::string& reportName, bool figures) {
  std::vector<std::string> names{reportName};
  // The table's order is kept, because currentMarker compares the stamped files as an ordered
  // list.
  for (const RunFolderFile& file : runFolderFiles) {
    if (file.stamp == RunFolderFile::Stamp::yes) names.emplace_back(file.name);
    if (file.stamp == RunFolderFile::Stamp::pageIfDrawn && figures) {
      names.push_back(std::string(file.name) + "/" + std::string(runFiles::figuresPage));
    }
  }
  return names;
}

}  // namespace probe
