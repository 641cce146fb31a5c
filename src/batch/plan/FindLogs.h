#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace probe {

// A log of the batch.
struct FoundLog {
  std::string shownName;               // as given, or the folder given and the path below it
  std::filesystem::path absolutePath;  // lexically normal
};

// The logs named or found under the folders named, in the order given, each
// folder's in the byte order of their paths; a log met twice counts once.
// In a folder, searched through its subfolders, a log is a file whose name
// ends in one of `extensions` (".dat" when none), perhaps followed by a
// compressor's ending; the program's plot data file is no log, and the
// output folder is never searched. A log named on its own is taken whatever
// its name. Throws a CommandError for a name that is neither a file nor a
// folder, and when no log is found.
std::vector<FoundLog> findLogs(const std::vector<std::string>& inputs,
                               const std::vector<std::string>& extensions,
                               const std::filesystem::path& outputFolder);

}  // namespace probe
