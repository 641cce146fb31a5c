#pragma once

#include <optional>
#include <string>

#include "kit/settling/SwitchSettling.h"

namespace probe {

// The most gnuplot processes the command starts: each takes two of this
// process's descriptors, which stay well within the usual limit of 1024.
constexpr int mostGnuplots = 256;

// What the command line asks for.
struct FiguresOptions {
  bool help = false;                      // -h, --help: the usage text only
  std::optional<std::string> reportName;  // --report FILE: the run's report, where it is
  std::optional<int> gnuplots;            // --gnuplots N: gnuplot processes, 1 to mostGnuplots
  double band = defaultSettlingBand;      // --band ARCSEC: that a settled switch keeps within
};

}  // namespace probe
