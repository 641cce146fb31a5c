/*
 * Searches the right-trimmed name backwards for its last dot.
 */
#include "output/ReportName.h"

#include "text/reading/TextField.h"

namespace probe {

// "run.7.log" gives "run.7.pchk", ".log" gives ".pchk", and an empty name gives just "pchk".
std::string defaultReportName(std::string_view inputFile) {
  const std::string_view name = trimRight(inputFile);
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

}  // namespace probe
