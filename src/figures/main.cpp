/*
 * Hands the command line to commandMain with drawFigures as the work to do. drawFigures finds the
 * finished run behind the report, makes its figures and then prints one line with the counts and
 * the page to open.
 */
#include <cstdio>
#include <string>

#include "figures/MakeFigures.h"
#include "figures/command/ReadFiguresOptions.h"
#include "kit/command/CommandMain.h"
#include "kit/finished/FinishedRun.h"
#include "output/RunFileNames.h"

using namespace probe;

namespace {

int drawFigures(const FiguresOptions& options) {
  const FinishedRun run = findFinishedRun(options.reportName);
  // The input's name stands in when no title was given. The closing line is built after this call,
  // so a throw here prints none.
  makeFigures(run, options.title.value_or(run.inputName), options.gnuplots, options.band);
  std::string line = "pointingProbeFigures: ";
  if (run.switches == 0) {
    line += "no switch was measured in this run";
  } else {
    line += std::to_string(run.switches) + (run.switches == 1 ? " switch" : " switches") +
            " drawn, " + std::to_string(run.failing) + " failing";
  }
  line += "; open " + std::string(runFiles::figuresFolder) + "/" +
          std::string(runFiles::figuresPage) + "\n";
  std::fputs(line.c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return commandMain(figuresOptionTable(), argc, argv, drawFigures,
                     {.interrupted = "interrupted; " + std::string(runFiles::figuresFolder) +
                                     "/ is left as it was"});
}
