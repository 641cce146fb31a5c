#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/RunBatch.h"
#include "batch/command/ReadBatchOptions.h"
#include "batch/run/RunWorker.h"
#include "text/files/CommandError.h"
#include "text/process/Descendants.h"
#include "text/process/ExitStatus.h"
#include "text/process/Interruption.h"

using namespace probe;

int main(int argc, char** argv) {
  // A reader of ours that stops early (gnuplot, GNU parallel) must not end
  // the batch: its exit status tells what went wrong.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);

  // The worker that GNU parallel starts: "--worker PLAN NUMBER...".
  if (arguments.size() >= 2 && arguments.front() == "--worker") {
    return runWorker(arguments[1], {arguments.begin() + 2, arguments.end()});
  }

  try {
    const BatchOptions options = readBatchOptions(arguments);
    if (options.help || options.version) {
      const OptionTable& table = batchOptionTable();
      std::fputs((options.help ? table.help() : table.version()).c_str(), stdout);
      return 0;
    }
    // A signal ends the batch and everything it started, the orphans of its
    // jobs included, with 128 plus the signal.
    catchInterruptions();
    adoptOrphans();
    return runBatch(options);
  } catch (const Interrupted& e) {
    std::fprintf(stderr, "pointingProbeBatch: interrupted before any run\n");
    return e.exitStatus();
  } catch (const CommandError& e) {
    std::fprintf(stderr, "pointingProbeBatch: %s\n", e.what());
    if (interrupted()) return statusForSignal(interruption());
    return 2;
  }
}
