/*
 * Swaps a name's extension for "pchk", searching backwards for the last dot.
 */
#include "figures/defaultReportName.h"

#include "text/reading/TextField.h"

namespace probe::figures {

std::string defaultReportName(std::string_view inputName) {
  const std::string_view name = trimRight(inputName);
  // Positions count from 1 and the search stops at 2: "run.log" keeps 4 characters and gives
  // "run.pchk", while "run" gives "rpchk".
  std::size_t keep = 1;
  for (std::size_t position = name.size(); position >= 2; --position) {
    if (name[position - 1] == '.') {
      keep = position;
      break;
    }
  }
  std::string report(name.substr(0, keep));
  report += "pchk";
  return report;
}

}  // namespace probe::figures
