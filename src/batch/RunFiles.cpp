#include "batch/RunFiles.h"

#include <array>

namespace probe {

bool isRunFile(std::string_view name) {
  using namespace runFile;
  constexpr std::array names{plotData, plotScript, switchTable, failureLog,    console,
                             errors,   marker,     figures,     figuresConsole};
  for (const std::string_view file : names) {
    if (name == file) return true;
  }
  // The marker is written under a passing name first.
  return name.starts_with(marker);
}

}  // namespace probe
