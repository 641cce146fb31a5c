#include "figures/command/ReadFiguresOptions.h"

#include "kit/command/BandOption.h"

namespace probe {

const OptionTable& figuresOptionTable() {
  static const OptionTable table{
      .command = "pointingProbeFigures",
      .usage = R"(Usage: pointingProbeFigures [OPTION]...

Turns a finished run of pointingRecoveryProbe into pictures. Run it in the
folder where the run left its files (pointingProbe.gnuplot,
pointingProbePlot.dat, switch.failures, AnalysisFailures.All). It makes the
folder figures/ with
  switch-NNNN.svg  one picture per measured switch: the errors around the
                   settle time, the stay-put interval and the RMS window,
                   and when the error came within the band and stayed
  settle-times.svg a histogram of how long the switches took to settle
  switches.csv     every switch, its figures and how it settled
  summary.svg      every switch's error at the settle time and window RMS
                   against the 3 and 0.6 arcsec limits
  index.html       a page with the run's summary, the chart and a table of
                   every switch; open it in a browser
An older figures/ folder is replaced once the new one is complete.
)",
      .options =
          {
              {.longName = "--report",
               .valueName = "FILE",
               .help = "the run's analysis report. By default it is found from the log's name "
                       "that the run's files record: the name with its extension replaced by "
                       "\"pchk\", next to the log."},
              {.longName = "--gnuplots",
               .valueName = "N",
               .number = OptionNumber::whole(1, mostGnuplots),
               .help = "draw with N gnuplot processes side by side, {limits}; by default one "
                       "per processor core, never more than there are switches"},
              bandOption,
          },
      .notes = R"(Needs gnuplot. Exit status 0 when the figures are made; 2 when the folder
holds no finished run, its files are not of one run, an argument is wrong or
gnuplot fails; 128 plus the signal's number (130 for Ctrl-C) when SIGINT,
SIGTERM or SIGHUP ends it. On a failure or a signal the gnuplots are stopped,
nothing new is left behind and figures/ is left as it was.

Example:  cd run-folder && pointingProbeFigures && xdg-open figures/index.html
)"};
  return table;
}

FiguresOptions readFiguresOptions(int argc, const char* const* argv) {
  const GivenOptions given = figuresOptionTable().read(argc, argv);
  FiguresOptions options;
  options.help = given.has("--help");
  options.version = given.has("--version");
  options.reportName = given.text("--report");
  if (const std::optional<double> count = given.number("--gnuplots")) {
    options.gnuplots = static_cast<int>(*count);
  }
  options.band = given.number("--band").value_or(options.band);
  return options;
}

}  // namespace probe
