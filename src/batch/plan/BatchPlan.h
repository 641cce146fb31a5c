#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "batch/plan/Compression.h"

namespace probe {

// One log of the batch and where it runs.
struct PlannedLog {
  std::string path;     // absolute, as the workers open it
  std::string folder;   // its run folder under runs/
  std::string logName;  // the log in its run folder
  Compression compression = Compression::none;
};

// What every worker needs to know, written once into the output folder. Log
// and folder names travel only through this file: GNU parallel, and the
// shells it starts on other hosts, see nothing but numbers and the plan's
// own path.
struct BatchPlan {
  std::vector<std::string> programWords;
  bool figures = false;
  std::vector<PlannedLog> logs;
};

// The plan's file: NUL-terminated fields, so that any name a file system
// allows survives as it is.
void writePlan(const std::filesystem::path& file, const BatchPlan& plan);
// Reads a plan back; throws a CommandError for a file that is no plan.
BatchPlan readPlan(const std::filesystem::path& file);

// What a complete run must have been run with to be kept: the program's
// words and whether figures were drawn. A batch with other settings redoes
// the run.
std::string settingsOf(const BatchPlan& plan);

}  // namespace probe
