#include "figures/command/ReadFiguresOptions.h"

#include "kit/page/DisplayText.h"
#include "text/files/CommandError.h"

namespace probe {

FiguresOptions readFiguresOptions(int argc, const char* const* argv) {
  FiguresOptions options;
  constexpr std::string_view reportOption = "--report";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      options.help = true;
    } else if (argument == reportOption) {
      if (i + 1 == argc) throw CommandError("--report needs the report's file name");
      options.reportName = argv[++i];
    } else if (argument.starts_with(std::string(reportOption) + "=")) {
      options.reportName = std::string(argument.substr(reportOption.size() + 1));
    } else {
      throw CommandError("unknown argument \"" + displayText(argument) +
                         "\" (pointingProbeFigures -h shows the usage)");
    }
    if (options.reportName && options.reportName->empty()) {
      throw CommandError("--report needs the report's file name");
    }
  }
  return options;
}

}  // namespace probe
