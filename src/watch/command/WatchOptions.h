#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace probe {

// What the command line of pointingProbeWatch asks for. The option table
// (ReadWatchOptions.cpp) sets every member: the defaults are its own.
struct WatchOptions {
  std::string log;                        // the log followed, by its name
  std::vector<std::string> programWords;  // handed to the program after the log's name
  std::string runFolder;                  // -o: where the run's files are kept
  std::optional<pid_t> loggerPid;         // --pid: the watch ends with this process
  std::optional<std::chrono::milliseconds> idle;  // --idle: ends after this long without a line
  std::chrono::milliseconds interval{};           // --interval: the longest wait between looks
  bool csv{};      // --csv: switches.csv's rows on standard output
  bool figures{};  // --figures: the switch pictures and their page
};

}  // namespace probe
