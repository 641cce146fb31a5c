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

struct FoundLogs {
  std::vector<FoundLog> logs;
  // A line for each folder that could not be searched: its name and why.
  std::vector<std::string> unsearched;
};

// The logs named or found under the folders named, in the order given, each
// folder's in the byte order of their paths; a file met twice (by the same
// name, through a link or under a folder given twice) counts once, by its
// device and inode. In a folder, searched through its subfolders (not
// through links to folders), a log is a file whose name ends in one of
// `extensions` (from --extension), perhaps followed by a compressor's
// ending; the program's plot data file is no log, and a batch's output
// folder (this one, or any holding the output folder's tag) is never searched. A
// log named on its own is taken whatever its name. A subfolder that cannot
// be read is listed in `unsearched` and the rest is searched. Throws a
// CommandError for a name that is neither a file nor a folder, and when no
// log is found.
FoundLogs findLogs(const std::vector<std::string>& inputs,
                   const std::vector<std::string>& extensions,
                   const std::filesystem::path& outputFolder);

}  // namespace probe
