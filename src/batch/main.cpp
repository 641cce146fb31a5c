#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/RunBatch.h"
#include "batch/command/BatchUsage.h"
#include "batch/command/ReadBatchOptions.h"
#include "batch/run/RunWorker.h"
#include "text/files/CommandError.h"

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
    if (options.help) {
      std::fputs(std::string(batchUsage()).c_str(), stdout);
      return 0;
    }
    return runBatch(options);
  } catch (const CommandError& e) {
    std::fprintf(stderr, "pointingProbeBatch: %s\n", e.what());
    if (e.isUsage()) std::fputs("Try 'pointingProbeBatch --help'.\n", stderr);
    return 2;
  }
}
