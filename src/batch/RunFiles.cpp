#include "batch/RunFiles.h"

#include <algorithm>
#include <array>

#include "batch/writeFileAtomically.h"

namespace probe {

bool isRunFile(std::string_view name) {
  using namespace runFile;
  constexpr std::array names{plotData, plotScript, switchTable, failureLog,    console,
                             errors,   marker,     figures,     figuresConsole};
  // The batch writes some of its files under a passing name first.
  return std::any_of(names.begin(), names.end(), [name](std::string_view file) {
    return name == file || name == passingNameOf(file).string();
  });
}

}  // namespace probe
