/*
 * Runs squeue and scancel as child processes for one job array and turns what they print into
 * answers. Each call sends the command's output or errors to files in the scratch folder and reads
 * them back once the command has ended. Ended tasks gather in a map over successive asks, while
 * the failure text holds only the latest reason, so a caller reads it right after the call that
 * failed.
 */
#include "batch/run/SlurmQueue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "text/files/ReadFile.h"
#include "text/process/ChildProcess.h"
#include "text/reading/TextField.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

// The states in which a task has ended for good; any other (pending,
// running, completing, suspended, requeued ...) may still run it.
bool isFinal(std::string_view state) {
  static constexpr std::array<std::string_view, 10> finalStates{
      "BOOT_FAIL", "CANCELLED", "COMPLETED", "DEADLINE", "FAILED",
      "NODE_FAIL", "OUT_OF_MEMORY", "PREEMPTED", "REVOKED", "TIMEOUT"};
  // The match is exact, so a state missing from the list keeps the array counted as waiting.
  return std::ranges::find(finalStates, state) != finalStates.end();
}

}  // namespace

std::string slurmMessage(const fs::path& file) {
  const std::string text = readFile(file, 4096).value_or("");
  std::string message;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = trimBoth(rest.substr(0, end));
    // The last line may lack a newline; without the cap, the prefix removed would be longer than
    // the view.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.empty()) continue;
    if (!message.empty()) message += "; ";
    message += line;
  }
  return message.empty() ? "no message" : message;
}

std::optional<bool> SlurmQueue::ask(bool interruptible) {
  const fs::path answer = scratch_ / "squeue.out";
  const fs::path error = scratch_ / "squeue.err";
  // One line for each task, pending ones too, in every state that the
  // controller still knows.
  ChildProcess::Streams streams;
  streams.output = answer.string();
  streams.error = error.string();
  ChildProcess squeue({.arguments = {tools_.squeue, "--noheader", "--array", "--states=all",
                                     "--jobs=" + job_, "--format=%K %T"},
                       .streams = streams});
  if (!squeue.started()) {
    failure_ = "cannot start squeue (" + squeue.failure() + ")";
    return std::nullopt;
  }
  // The cancelling code in RunSlurm asks with false, because it still has to watch the queue after
  // a signal has come.
  const std::optional<int> status =
      interruptible ? squeue.waitUnlessInterrupted() : std::optional<int>(squeue.wait());
  // A signal leaves failure_ as it was, so the caller must check for the interruption first.
  if (!status) return std::nullopt;
  if (*status != 0) {
    failure_ = slurmMessage(error);
    // The controller has forgotten the job: it ended a while ago.
    if (failure_.find("Invalid job id") != std::string::npos) return false;
    return std::nullopt;
  }
  bool waiting = false;
  const std::string lines = readFile(answer).value_or("");
  std::string_view rest = lines;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = trimBoth(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // A line such as "3 RUNNING" splits at its first blank into task number and state; a line
    // without one is skipped.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) continue;
    const std::string_view state = trimBoth(line.substr(blank + 1));
    if (!isFinal(state)) {
      waiting = true;
      continue;
    }
    std::size_t task = 0;
    const std::string_view number = line.substr(0, blank);
    if (std::from_chars(number.data(), number.data() + number.size(), task).ec == std::errc()) {
      // Asking again overwrites the same key, so repeated answers leave one entry for each task.
      ended_[task] = std::string(state);
    }
  }
  return waiting;
}

bool SlurmQueue::cancel() {
  const fs::path error = scratch_ / "scancel.err";
  ChildProcess::Streams streams;
  streams.output = "/dev/null";
  streams.error = error.string();
  const int status = runChild({.arguments = {tools_.scancel, job_}, .streams = streams}, &failure_);
  if (status == 0) return true;
  // On 127 the reason that runChild was handed failure_ for is kept; otherwise scancel's own
  // message replaces it.
  if (status != 127) failure_ = slurmMessage(error);
  return false;
}

}  // namespace probe
