#pragma once

#include <optional>
#include <string>

#include "kit/settling/SwitchSettling.h"

namespace probe {

// The most gnuplot processes the command starts: each takes two of this
// process's descriptors, which stay well within the usual limit of 1024.
constexpr int mostGnuplots = 256;

// What the command line asks for; the options are defined, with their
// limits and help, in ReadFiguresOptions.cpp.
struct FiguresOptions {
  bool help = false;                      // --help: the usage text only
  bool version = false;                   // --version: the name and version only
  std::optional<std::string> reportName;  // --report: the run's report, where it is
  std::optional<int> gnuplots;            // --gnuplots: gnuplot processes
  double band = defaultSettlingBand;      // --band: that a settled switch keeps within, arcsec
};

}  // namespace probe
