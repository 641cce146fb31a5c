#include "batch/run/RunParallel.h"

#include "text/files/ChildProcess.h"
#include "text/files/CommandError.h"

namespace probe {

int runParallel(const ParallelRun& run, const BatchOptions& options) {
  std::vector<std::string> command{
      "parallel", "--will-cite",   "--quote", "-N", std::to_string(run.logsPerJob),
      "--joblog", "+" + run.jobLog};
  if (!options.jobs.empty()) command.insert(command.end(), {"-j", options.jobs});
  if (run.progressBar) command.push_back("--bar");
  for (const std::string& login : options.sshLogins) command.insert(command.end(), {"-S", login});
  if (!options.sshLoginFile.empty()) {
    command.insert(command.end(), {"--sshloginfile", options.sshLoginFile});
  }
  if (!options.sshCommand.empty()) command.insert(command.end(), {"--ssh", options.sshCommand});
  command.insert(command.end(), {run.worker, "--worker", run.planFile});

  ChildProcess::Streams streams;
  streams.inputFromPipe = true;  // the log numbers
  ChildProcess parallel(command, streams);
  if (!parallel.started()) {
    throw CommandError("cannot start GNU parallel (" + parallel.failure() +
                       "); it comes with the Debian package parallel");
  }
  std::string numbers;
  for (const std::size_t number : run.logNumbers) numbers += std::to_string(number) + "\n";
  // A parallel that stops reading early tells why by its exit status.
  std::string_view input = numbers;
  parallel.writeInput(input);
  parallel.closeInput();
  return parallel.wait();
}

}  // namespace probe
