/*
 * Describes the figures command's options as data: one table holds the command's name, its usage
 * text, the options and the closing notes. An entry ties a long name to the FiguresOptions member
 * it sets, through a pointer to member, and adds the default in words, a help line and longer
 * manual text. The number of gnuplots also carries its limits, 1 to mostGnuplots, and the band's
 * entry comes from bandOption. A new option needs a member in FiguresOptions and an entry here.
 */
#include "figures/command/ReadFiguresOptions.h"

#include "kit/command/BandOption.h"

namespace probe {

// Returns a reference to the one table, which lives until the program ends, so callers may keep
// it. The .manual texts hold man page markup: a macro such as .BR counts only at the start of its
// line, so these raw strings must not be re-wrapped like ordinary prose. The help of --gnuplots
// writes {limits} instead of the numbers, which keeps the bounds in one place.
const OptionTable<FiguresOptions>& figuresOptionTable() {
  // Built on the first call, once even when threads call together, and const from then on.
  // Designated initialisers must follow the order in which the members are declared, so the fields
  // of the table and of its entries cannot be reordered here alone.
  static const OptionTable<FiguresOptions> table{
      .command = "pointingProbeFigures",
      .usage = R"(Usage: pointingProbeFigures [OPTION]...

Turns a finished run of pointingRecoveryProbe into pictures. Run it in the
folder where the run left its files (pointingProbe.gnuplot,
pointingProbePlot.dat, switch.failures, AnalysisFailures.All). It makes the
folder figures/ with
  switch-NNNN.svg     one picture per measured switch: the errors around the
                      settle time, the stay-put interval and the RMS window,
                      and when the error came within the band and stayed
  summary.svg         every switch's error at the settle time and window RMS
                      against the 3 and 0.6 arcsec limits
  settle-times.svg    a histogram of how long the switches took to settle
  step-responses.svg  every switch's answer to its step, on shared axes
  spectrum.svg        the spectrum of the error while the antenna dwelt
                      (when a dwell is long enough for one)
  switches.csv        every switch, its figures, how it settled and how it
                      answered its step
  spectrum.csv        that spectrum, for each axis
  spectrum-bands.csv  its figures: the RMS below and from 1 Hz, its peak
  index.html          a page with the run's summary, the pictures and a
                      table of every switch; open it in a browser
An older figures/ folder is replaced once the new one is complete.
)",
      .options =
          {
              {.longName = "--report",
               .value = text("FILE", &FiguresOptions::reportName),
               .byDefault = "found from the log's name that the run's files record: the name "
                            "with its extension replaced by \"pchk\", next to the log",
               .help = "the run's analysis report",
               .manual = R"(The log's name is read from the titles of the plot script, or, for a
run without switches, from the last line of
.IR AnalysisFailures.All ;
the analysis writes its report there.
Give it when the report was named otherwise in the dialogue or was moved.
)"},
              {.longName = "--gnuplots",
               .value = whole("N", &FiguresOptions::gnuplots, 1, mostGnuplots),
               .byDefault = "one per processor core, never more than there are switches",
               .help = "draw with N gnuplot processes side by side, {limits}",
               .manual = R"(.BR pointingProbeBatch (1)
gives
.B \-\-gnuplots 1
to the figures command of each of its jobs, which run side by side already.
)"},
              bandOption<FiguresOptions>(),
              {.longName = "--title",
               .value = text("TEXT", &FiguresOptions::title),
               .byDefault = "the log's name, as the run's files record it",
               .help = "title the page and every picture with TEXT",
               .manual = R"(The page's title and heading and every picture's title begin with it,
shown as it is: a control character as its visible picture, markup as text.
.BR pointingProbeBatch (1)
gives the log's name as the batch was given it, or found it under a folder
given, and its date when the name holds one, such as
.RI \(lq nightly/2026\-03\-01/position.dat\ (2026\-03\-01) \(rq,
since each run is analysed under the same name in a folder of its own.
)"},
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

}  // namespace probe
