#include "figures/command/ReadFiguresOptions.h"

#include "kit/page/DisplayText.h"
#include "kit/settling/SettlingBand.h"
#include "text/files/CommandError.h"
#include "text/reading/CountIn.h"

namespace probe {
namespace {

constexpr std::string_view reportOption = "--report";
constexpr std::string_view gnuplotsOption = "--gnuplots";
constexpr std::string_view bandOption = "--band";

// The value of `option` when `argument` is it: the next argument, or what
// follows "=" in "--option=value". Nothing when `argument` is another one.
std::optional<std::string_view> valueOf(std::string_view option, std::string_view argument,
                                        int argc, const char* const* argv, int& i,
                                        std::string_view needs) {
  if (argument == option) {
    if (i + 1 == argc) throw CommandError(std::string(option) + " needs " + std::string(needs));
    return std::string_view(argv[++i]);
  }
  if (argument.starts_with(option) && argument.substr(option.size()).starts_with("=")) {
    return argument.substr(option.size() + 1);
  }
  return std::nullopt;
}

// Digits only: no sign, no blank, nothing after them.
int gnuplotCount(std::string_view text) {
  const std::optional<std::size_t> count = countIn(text, mostGnuplots);
  if (!count || *count < 1) {
    throw CommandError(std::string(gnuplotsOption) + " needs a whole number from 1 to " +
                       std::to_string(mostGnuplots) + ", not \"" + displayText(text) + "\"");
  }
  return static_cast<int>(*count);
}

}  // namespace

FiguresOptions readFiguresOptions(int argc, const char* const* argv) {
  FiguresOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      options.help = true;
    } else if (const auto report =
                   valueOf(reportOption, argument, argc, argv, i, "the report's file name")) {
      if (report->empty()) throw CommandError("--report needs the report's file name");
      options.reportName = std::string(*report);
    } else if (const auto count = valueOf(gnuplotsOption, argument, argc, argv, i,
                                          "the number of gnuplot processes")) {
      options.gnuplots = gnuplotCount(*count);
    } else if (const auto band = valueOf(bandOption, argument, argc, argv, i, "arcsec")) {
      const std::optional<double> arcsec = settlingBandIn(*band);
      if (!arcsec) {
        throw CommandError(std::string(bandOption) +
                           " needs arcsec above 0 and at most 1000, such as 2.5, not \"" +
                           displayText(*band) + "\"");
      }
      options.band = *arcsec;
    } else {
      throw CommandError("unknown argument \"" + displayText(argument) +
                         "\" (pointingProbeFigures -h shows the usage)");
    }
  }
  return options;
}

}  // namespace probe
