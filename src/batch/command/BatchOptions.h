#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace probe {

// The largest number that -j takes (N, +N, -N or N%): far more job slots
// than any host runs, and small enough to count with.
inline constexpr std::size_t largestJobCount = 100000;
// The Slurm array's tasks at most, unless --slurm-tasks says otherwise.
inline constexpr std::size_t defaultSlurmTasks = 64;

// What the batch's command line asks for. The option table
// (ReadBatchOptions.cpp) sets every member: the defaults are its own.
struct BatchOptions {
  std::vector<std::string> inputs;        // logs and folders to search, as given
  std::vector<std::string> programWords;  // handed to the program after each log
  std::string outputFolder;
  std::string jobs;                     // GNU parallel's -j; empty: one job per core
  std::vector<std::string> sshLogins;   // each one GNU parallel's -S
  std::string sshLoginFile;             // GNU parallel's --sshloginfile
  std::string sshCommand;               // GNU parallel's --ssh
  std::vector<std::string> extensions;  // what a log in a folder is named: ".dat", ...
  bool figures{};
  bool force{};
  // How long a log's analysis may read and write nothing before it is
  // stopped as hung (--log-timeout).
  std::chrono::milliseconds logTimeout{};
  double band{};             // arcsec, that a settled switch keeps within (--band)
  std::string groupPattern;  // --group: its first capture names a log's group; empty: none
  // --date-pattern: its first three groups find a log's date in its name;
  // empty: the usual forms of a date.
  std::string datePattern;
  std::size_t baseline{};   // --baseline: the logs of each chart's baseline
  std::string weatherFile;  // --weather: the site's weather, a CSV; empty: none
  bool slurm{};              // the jobs run as one Slurm job array, not through GNU parallel
  std::optional<std::size_t> slurmTasks;  // the array's tasks at most; none: defaultSlurmTasks
  std::vector<std::string> slurmOptions;  // handed to sbatch, each as one word
};

}  // namespace probe
