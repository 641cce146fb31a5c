#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace probe {

// The mark of a complete run, written into its run folder after everything
// else: a run folder without it holds a run that was stopped or is still
// going, and the next batch redoes it.
struct RunMarker {
  int status = 0;                    // the run's exit status
  std::optional<int> figuresStatus;  // the figures command's, when it ran
  std::string settings;              // settingsOf the plan it ran under
};

// Writes the marker atomically.
void writeMarker(const std::filesystem::path& runFolder, const RunMarker& marker);

// The run folder's marker; none when the folder has none or it cannot be read.
std::optional<RunMarker> readMarker(const std::filesystem::path& runFolder);

}  // namespace probe
