/*
 * Walks the arguments once from left to right into one FiguresOptions, so that of several --report
 * options the last one counts.
 */
#include "figures/ReadFiguresOptions.h"

#include "figures/DisplayText.h"
#include "figures/FiguresError.h"

namespace probe::figures {

FiguresOptions readFiguresOptions(int argc, const char* const* argv) {
  FiguresOptions options;
  constexpr std::string_view reportOption = "--report";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      options.help = true;
    } else if (argument == reportOption) {
      if (i + 1 == argc) throw FiguresError("--report needs the report's file name");
      // Takes the next argument whatever it looks like: "--report -h" names a report "-h".
      options.reportName = argv[++i];
    } else if (argument.starts_with(std::string(reportOption) + "=")) {
      options.reportName = std::string(argument.substr(reportOption.size() + 1));
    } else {
      throw FiguresError("unknown argument \"" + displayText(argument) +
                         "\" (pointingProbeFigures -h shows the usage)");
    }
    // Checked after both spellings, so "--report=" and an empty separate argument fail alike; a
    // name not given stays unset and passes.
    if (options.reportName && options.reportName->empty()) {
      throw FiguresError("--report needs the report's file name");
    }
  }
  return options;
}

}  // namespace probe::figures
