/*
 * Builds the fixed words that start the worker, relative to the output folder.
 */
#include "batch/run/WorkerCommand.h"

#include "batch/plan/OutputFolderFiles.h"

namespace probe {

std::vector<std::string> workerCommand() {
  return {"./" + std::string(outputFile::worker), std::string(workerWord),
          std::string(outputFile::plan)};
}

}  // namespace probe
