#pragma once

#include <optional>
#include <string>

namespace probe {

// What the command line asks for.
struct FiguresOptions {
  bool help = false;                      // -h, --help: the usage text only
  std::optional<std::string> reportName;  // --report FILE: the run's report, where it is
};

}  // namespace probe
