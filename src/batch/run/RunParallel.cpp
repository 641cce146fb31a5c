#include "batch/run/RunParallel.h"

#include <signal.h>

#include <chrono>

#include "batch/plan/OutputFolderFiles.h"
#include "batch/run/WorkerCommand.h"
#include "text/files/CommandError.h"
#include "text/process/ChildProcess.h"
#include "text/process/Interruption.h"

namespace probe {

ParallelEnd runParallel(const ParallelRun& run, const BatchOptions& options) {
  std::vector<std::string> command{run.parallel,
                                   "--will-cite",
                                   "--quote",
                                   "-N",
                                   std::to_string(run.logsPerJob),
                                   "--joblog",
                                   "+" + std::string(outputFile::jobLog)};
  if (!options.jobs.empty()) command.insert(command.end(), {"-j", options.jobs});
  if (run.progressBar) command.push_back("--bar");
  for (const std::string& login : options.sshLogins) command.insert(command.end(), {"-S", login});
  if (!options.sshLoginFile.empty()) {
    // GNU parallel runs in the output folder: a relative name would miss.
    command.insert(command.end(),
                   {"--sshloginfile", std::filesystem::absolute(options.sshLoginFile).string()});
  }
  if (!options.sshCommand.empty()) command.insert(command.end(), {"--ssh", options.sshCommand});
  // On another host a job starts in the home folder, unless told otherwise.
  if (!options.sshLogins.empty() || !options.sshLoginFile.empty()) {
    command.insert(command.end(), {"--wd", "."});
  }
  const std::vector<std::string> worker = workerCommand();
  command.insert(command.end(), worker.begin(), worker.end());

  ChildProcess::Streams streams;
  streams.inputFromPipe = true;  // the log numbers
  ChildProcess parallel(
      {.arguments = command, .streams = streams, .folder = run.outputFolder.string()});
  if (!parallel.started()) {
    throw CommandError("cannot start GNU parallel (" + parallel.failure() + ")");
  }
  std::string numbers;
  for (const std::size_t number : run.logNumbers) numbers += std::to_string(number) + "\n";
  // A parallel that stops reading early tells why by its exit status; a
  // signal that breaks off the write is seen below.
  std::string_view input = numbers;
  while (!input.empty() && !interrupted() && parallel.writeInput(input)) {
  }
  parallel.closeInput();
  if (!interrupted()) {
    if (const std::optional<int> status = parallel.waitUnlessInterrupted()) return {*status, false};
  }
  // GNU parallel ends its jobs on SIGTERM (its --termseq) and then itself.
  return {parallel.stop(std::chrono::seconds(3)), true};
}

}  // namespace probe
