#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "kit/settling/SwitchSettling.h"

namespace probe {

// The largest number that -j takes (N, +N, -N or N%): far more job slots
// than any host runs, and small enough to count with.
inline constexpr std::size_t largestJobCount = 100000;

// What the batch's command line asks for; the options are defined, with
// their limits and help, in ReadBatchOptions.cpp.
struct BatchOptions {
  std::vector<std::string> inputs;        // logs and folders to search, as given
  std::vector<std::string> programWords;  // handed to the program after each log
  std::string outputFolder;
  std::string jobs;                     // GNU parallel's -j; empty: one job per core
  std::vector<std::string> sshLogins;   // each one GNU parallel's -S
  std::string sshLoginFile;             // GNU parallel's --sshloginfile
  std::string sshCommand;               // GNU parallel's --ssh
  std::vector<std::string> extensions;  // what a log in a folder is named; empty: ".dat"
  bool figures = false;
  bool force = false;
  bool help = false;
  bool version = false;
  // How long a log's analysis may read and write nothing before it is
  // stopped as hung (--log-timeout).
  std::chrono::milliseconds logTimeout{60000};
  double band = defaultSettlingBand;  // arcsec, that a settled switch keeps within (--band)
  std::string groupPattern;           // --group: its first capture names a log's group; empty: none
};

}  // namespace probe
