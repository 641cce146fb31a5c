/*
 * Decides whether a finished run can be kept by checking its marker against the plan and the
 * files.
 */
#include "batch/run/CurrentRun.h"

namespace probe {

std::optional<RunMarker> currentMarker(const std::filesystem::path& runFolder,
                                       const PlannedLog& log, const BatchPlan& plan) {
  std::optional<RunMarker> marker = readMarker(runFolder);
  // A marker without a log stamp is refused, since two absent stamps would compare equal.
  if (!marker || marker->settings != settingsOf(plan, log) || marker->programs != plan.programs ||
      !marker->log || marker->log != fileStampOf(log.path) ||
      marker->files != runFileStamps(runFolder, log.logName, marker->figuresStatus.has_value())) {
    return std::nullopt;
  }
  return marker;
}

}  // namespace probe
