#include "batch/RunBatch.h"
#include "batch/command/ReadBatchOptions.h"
#include "batch/run/RunWorker.h"
#include "batch/run/WorkerCommand.h"
#include "kit/command/CommandMain.h"
#include "text/process/Descendants.h"

using namespace probe;

int main(int argc, char** argv) {
  return commandMain(
      batchOptionTable(), argc, argv,
      [](const BatchOptions& options) {
        // A signal ends the batch and everything it started, the orphans of
        // its jobs included.
        adoptOrphans();
        return runBatch(options);
      },
      {.interrupted = "interrupted before any run",
       // The worker that GNU parallel starts: "--worker PLAN NUMBER...".
       .hiddenWord = workerWord,
       .hidden = [](const std::vector<std::string>& rest) {
         if (rest.empty()) return runWorker("", {});
         return runWorker(rest.front(), {rest.begin() + 1, rest.end()});
       }});
}
