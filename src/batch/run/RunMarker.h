#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/files/FileStamp.h"

namespace probe {

// A file of a run by its name in the run folder, and its stamp (none: it
// was not there).
using RunFileStamp = std::pair<std::string, std::optional<FileStamp>>;

// The mark of a finished run, written into its run folder after everything
// else, with all that the run depended on: a run folder without it holds a
// run that was stopped or is still going, and one whose marker no longer
// fits (CurrentRun) is redone.
struct RunMarker {
  int status = 0;                    // the run's exit status
  std::optional<int> figuresStatus;  // the figures command's, when it ran
  std::string settings;              // settingsOf the plan it ran under
  std::string programs;              // the plan's programsIdentity
  std::optional<FileStamp> log;      // the log as the run started
  std::vector<RunFileStamp> files;   // the run's files as the run left them

  bool endedWell() const;
};

// A run that ended well: status 0, and figures drawn when they were asked
// for. The one rule for a run's marker and for its result.
inline bool runEndedWell(std::optional<int> status, std::optional<int> figuresStatus) {
  return status == 0 && (!figuresStatus || *figuresStatus == 0);
}

inline bool RunMarker::endedWell() const { return runEndedWell(status, figuresStatus); }

// Writes the marker atomically.
void writeMarker(const std::filesystem::path& runFolder, const RunMarker& marker);

// The run folder's marker; none when the folder has none or it cannot be read.
std::optional<RunMarker> readMarker(const std::filesystem::path& runFolder);

// The files of a run that the batch reads back, with their stamps now: the
// report <log>.pchk and the run folder's files that the marker stamps
// (stampedRunFiles). The marker stamps these and the log.
std::vector<RunFileStamp> runFileStamps(const std::filesystem::path& runFolder,
                                        const std::string& logName, bool figures);

}  // namespace probe
