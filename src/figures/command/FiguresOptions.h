#pragma once

#include <optional>
#include <string>

namespace probe {

// The most gnuplot processes the command starts: each takes two of this
// process's descriptors, which stay well within the usual limit of 1024.
constexpr int mostGnuplots = 256;

// What the command line asks for. The option table
// (ReadFiguresOptions.cpp) sets every member: the defaults are its own.
struct FiguresOptions {
  std::optional<std::string> reportName;  // --report: the run's report, where it is
  std::optional<int> gnuplots;            // --gnuplots: gnuplot processes
  double band{};                          // --band: that a settled switch keeps within, arcsec
  std::optional<std::string> title;       // --title: what every page and picture is titled
};

}  // namespace probe
