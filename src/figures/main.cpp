#include <csignal>
#include <exception>
#include <iostream>

#include "figures/MakeFigures.h"
#include "figures/command/ReadFiguresOptions.h"
#include "kit/finished/FinishedRun.h"
#include "output/RunFileNames.h"
#include "text/files/CommandError.h"
#include "text/process/Interruption.h"

using namespace probe;

int main(int argc, char** argv) {
  // A gnuplot that ends early shows as a failed write, not as our death.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    const FiguresOptions options = readFiguresOptions(argc, argv);
    if (options.help) {
      std::cout << figuresOptionTable().help();
      return 0;
    }
    if (options.version) {
      std::cout << figuresOptionTable().version();
      return 0;
    }
    catchInterruptions();
    const FinishedRun run = findFinishedRun(options.reportName);
    makeFigures(run, options.gnuplots, options.band);
    std::cout << "pointingProbeFigures: ";
    if (run.switches == 0) {
      std::cout << "no switch was measured in this run";
    } else {
      std::cout << run.switches << (run.switches == 1 ? " switch" : " switches") << " drawn, "
                << run.failing << " failing";
    }
    std::cout << "; open " << runFiles::figuresFolder << "/" << runFiles::figuresPage << "\n";
    return 0;
  } catch (const Interrupted& interruption) {
    std::cerr << "pointingProbeFigures: interrupted; " << runFiles::figuresFolder
              << "/ is left as it was\n";
    return interruption.exitStatus();
  } catch (const CommandError& error) {
    std::cerr << "pointingProbeFigures: " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "pointingProbeFigures: " << error.what() << "\n";
    return 2;
  }
}
