#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/unpack/Compression.h"

namespace probe {

// One log of the batch and where it runs.
struct PlannedLog {
  std::string path;     // absolute, as the workers open it
  std::string folder;   // its run folder under runs/
  std::string logName;  // the log in its run folder
  Compression compression = Compression::none;
  std::string shownName;  // as given, or as found under a folder given: its figures' title
};

// What every worker needs to know, written once into the output folder. Log
// and folder names travel only through this file: GNU parallel, and the
// shells it starts on other hosts, see nothing but numbers and the plan's
// own path.
struct BatchPlan {
  std::vector<std::string> programWords;
  bool figures = false;
  double band = 3.0;  // arcsec, for each run's switches.csv
  // How long a log's analysis may read and write nothing before it is
  // stopped as hung (--log-timeout).
  std::chrono::milliseconds logTimeout{60000};
  // The programs the workers run, absolute, as the batch found them; and
  // what tells this build of them from any other (programsIdentity).
  std::string program;
  std::string figuresCommand;  // empty without figures
  std::string programs;
  std::vector<PlannedLog> logs;
};

// The plan's file: NUL-terminated fields, so that any name a file system
// allows survives as it is.
void writePlan(const std::filesystem::path& file, const BatchPlan& plan);
// Reads a plan back; throws a CommandError for a file that is no plan.
BatchPlan readPlan(const std::filesystem::path& file);

// A hash of the content of each program a run uses (the program, the
// figures command with figures, and this executable, whose workers write
// each run's switches.csv), computed once per batch: any new build changes
// it, and a complete run made by another build is redone. Throws a
// CommandError when a program cannot be read.
std::string programsIdentity(const std::string& program, const std::string& figuresCommand,
                             const std::string& batch);

// What a complete run of `log` must have been run with to be kept: the
// program's words, whether figures were drawn and, with figures, their
// title (the log's name as shown), and the settling band. A batch with other settings redoes the run;
// the same logs given the same way keep theirs.
std::string settingsOf(const BatchPlan& plan, const PlannedLog& log);

}  // namespace probe
