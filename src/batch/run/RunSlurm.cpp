#include "batch/run/RunSlurm.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "batch/plan/OutputFolderFiles.h"
#include "batch/plan/SlurmTasks.h"
#include "batch/run/WorkerCommand.h"
#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"
#include "text/files/ReadFile.h"
#include "text/process/ChildProcess.h"
#include "text/process/Interruption.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace probe {
namespace {

// The files of the array in the output folder's `slurm` folder.
constexpr std::string_view taskScript = "task";
constexpr std::string_view taskLogs = "logs-";  // and the task's number
std::string logsOfTask(std::size_t task) { return std::string(taskLogs) + std::to_string(task); }
std::string outputOfTask(std::size_t task) { return "task-" + std::to_string(task) + ".out"; }

void say(const std::string& message) {
  std::fprintf(stderr, "pointingProbeBatch: %s\n", message.c_str());
}

// A word as sh reads it back unchanged.
std::string shellWord(std::string_view word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The script every task runs, in the output folder: the worker over the
// log numbers listed for its task. Its words are all fixed; the numbers are
// digits, read with globbing off.
std::string taskScriptText() {
  std::string worker;
  for (const std::string& word : workerCommand()) worker += shellWord(word) + " ";
  const std::string logs = std::string(outputFile::slurm) + "/" + std::string(taskLogs);
  return "#!/bin/sh\n"
         "# A task of pointingProbeBatch's Slurm array, started in the output folder:\n"
         "# the batch's worker over the logs of the plan listed for this task.\n"
         "if [ ! -e " + shellWord(outputFile::folderTag) + " ]; then\n"
         "  echo \"pointingProbeBatch: the output folder is not on this node (it must be on a "
         "file system that the nodes share)\" >&2\n"
         "  exit 1\n"
         "fi\n"
         "set -f\n"
         "exec " + worker + "$(cat " + shellWord(logs) + "\"$SLURM_ARRAY_TASK_ID\")\n";
}

// The `slurm` folder made afresh with the script and each task's logs, so
// that nothing of an earlier array is taken for this one's.
fs::path writeTasks(const fs::path& output, const std::vector<std::vector<std::size_t>>& tasks) {
  const fs::path folder = output / outputFile::slurm;
  std::error_code error;
  fs::remove_all(folder, error);
  if (!error) fs::create_directory(folder, error);
  if (error) throw CommandError(folder.string() + ": " + error.message());
  writeFileAtomically(folder / taskScript, taskScriptText());
  for (std::size_t task = 0; task < tasks.size(); ++task) {
    std::string numbers;
    for (const std::size_t number : tasks[task]) numbers += std::to_string(number) + "\n";
    writeFileAtomically(folder / logsOfTask(task), numbers);
  }
  return folder;
}

// Has sbatch queue the array and returns its job number. sbatch runs to
// its end even when a signal comes meanwhile, so that an array it queued
// is known and can be cancelled.
std::string submit(const SlurmRun& run, const fs::path& scratch, std::size_t tasks) {
  const std::string slurm(outputFile::slurm);
  std::vector<std::string> command{run.tools.sbatch,
                                   "--parsable",
                                   "--array=0-" + std::to_string(tasks - 1),
                                   "--job-name=pointingProbeBatch",
                                   "--output=" + slurm + "/task-%a.out"};
  command.insert(command.end(), run.sbatchOptions.begin(), run.sbatchOptions.end());
  command.push_back(slurm + "/" + std::string(taskScript));
  const fs::path answer = scratch / "sbatch.out";
  const fs::path error = scratch / "sbatch.err";
  ChildProcess::Streams streams;
  streams.input = "/dev/null";
  streams.output = answer.string();
  streams.error = error.string();
  std::string failure;
  const int status = runChild(
      {.arguments = command, .streams = streams, .folder = run.outputFolder.string()}, &failure);
  if (!failure.empty()) throw CommandError("cannot start sbatch (" + failure + "); nothing was run");
  if (status != 0) {
    throw CommandError("sbatch refused the job array: " + slurmMessage(error) +
                       "; nothing was run");
  }
  // "NUMBER" or "NUMBER;CLUSTER".
  const std::string text = readFile(answer, 4096).value_or("");
  const std::string job = text.substr(0, text.find_first_of(";\n"));
  if (job.empty() || job.find_first_not_of("0123456789") != std::string::npos) {
    throw CommandError("sbatch gave no job number but \"" + text.substr(0, 200) + "\"");
  }
  return job;
}

// Cancels the array and waits, a minute at most, for its tasks to leave
// the queue, so that a batch run again at once meets none of them.
void cancel(SlurmQueue& queue, const std::string& job) {
  if (!queue.cancel()) {
    say("scancel " + job + " failed: " + queue.failure());
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::optional<bool> waiting = queue.ask(false);
    if (waiting && !*waiting) return;
    std::this_thread::sleep_for(250ms);
  }
  say("Slurm job " + job + " was cancelled, but some of its tasks are still ending");
}

// What each task wrote, and which tasks Slurm ended otherwise than
// complete.
void relay(const fs::path& scratch, std::size_t tasks, const SlurmQueue& queue,
           const std::string& job) {
  constexpr std::size_t mostOfEach = 64 * 1024;
  for (std::size_t task = 0; task < tasks; ++task) {
    std::string text = readFile(scratch / outputOfTask(task), mostOfEach).value_or("");
    if (text.empty()) continue;
    if (text.back() != '\n') text += '\n';
    std::fputs(text.c_str(), stderr);
  }
  for (const auto& [task, state] : queue.ended()) {
    if (state != "COMPLETED") {
      say("Slurm task " + std::to_string(task) + " of job " + job + " ended " + state +
          " (see " + std::string(outputFile::slurm) + "/" + outputOfTask(task) + ")");
    }
  }
}

}  // namespace

SlurmEnd runSlurm(const SlurmRun& run) {
  const std::vector<std::vector<std::size_t>> tasks = slurmTasks(run.logNumbers, run.mostTasks);
  if (tasks.empty()) return {};
  const fs::path scratch = writeTasks(run.outputFolder, tasks);
  const std::string job = submit(run, scratch, tasks.size());
  SlurmQueue queue(run.tools, job, scratch);
  std::printf("pointingProbeBatch: Slurm job %s: %zu %s for %zu %s\n", job.c_str(), tasks.size(),
              tasks.size() == 1 ? "task" : "tasks", run.logNumbers.size(),
              run.logNumbers.size() == 1 ? "log" : "logs");
  std::fflush(stdout);
  // squeue is asked at growing intervals, every two seconds at most; a
  // controller that does not answer for two minutes ends the wait.
  constexpr int mostFailures = 60;
  int failures = 0;
  std::chrono::milliseconds pause = 250ms;
  try {
    while (true) {
      const std::optional<bool> waiting = queue.ask(true);
      stopIfInterrupted();
      if (waiting && !*waiting) break;
      failures = waiting ? 0 : failures + 1;
      if (failures == mostFailures) {
        cancel(queue, job);
        throw CommandError("squeue fails (" + queue.failure() + "): Slurm job " + job +
                           " was cancelled");
      }
      pollUnlessInterrupted(nullptr, 0, "Slurm job " + job, pause);
      pause = std::min<std::chrono::milliseconds>(pause * 2, 2s);
    }
  } catch (const Interrupted&) {
    cancel(queue, job);
    return {.interrupted = true};
  }
  relay(scratch, tasks.size(), queue, job);
  return {};
}

}  // namespace probe
