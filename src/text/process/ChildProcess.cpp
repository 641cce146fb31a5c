/*
 * Starts a child by fork, then an exec or a function of this program, and waits for it, signals it
 * or stops it. The argument and environment arrays are made before the fork; a set-up step that
 * fails in the child is reported through a close-on-exec pipe and becomes failure_. pid_ is set
 * only for a child that started, and status_ keeps its exit status once reaped; waiting,
 * signalling and stopping test both first, because the system may reuse a reaped pid.
 */
#include "text/process/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "text/files/WriteAll.h"
#include "text/process/ExitStatus.h"
#include "text/process/Interruption.h"
#include "text/process/StopProcesses.h"

namespace probe {
namespace {

// Between fork and exec only async-signal-safe calls: a failure is sent to
// the parent as its errno and a code for the step that failed.
enum class Step : int { chdir, input, output, error, descriptor3, exec };

// Sent as raw bytes, since both ends run the same program; small enough that a pipe write delivers
// it whole or not at all.
struct Failure {
  Step step;
  int error;
};

[[noreturn]] void failInChild(int report, Step step) {
  // errno is read before the write can change it, so callers must come here straight from the
  // failed call.
  const Failure f{step, errno};
  [[maybe_unused]] const ssize_t n = ::write(report, &f, sizeof f);
  ::_exit(127);
}

void redirect(const std::string& name, int flags, int target, int report, Step step) {
  if (name.empty()) return;
  const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) failInChild(report, step);
  // The target was closed, so the file got its number: it only has to stay
  // open across the exec.
  if (fd == target) {
    if (::fcntl(fd, F_SETFD, 0) < 0) failInChild(report, step);
    return;
  }
  // The copy that dup2 makes has no close-on-exec flag, so it survives the exec while fd does not.
  if (::dup2(fd, target) < 0) failInChild(report, step);
  ::close(fd);
}

std::string describe(const Failure& f, const std::vector<std::string>& arguments,
                     const ChildProcess::Streams& streams, const std::string& directory) {
  const char* reason = std::strerror(f.error);
  switch (f.step) {
    case Step::chdir:
      return directory + ": " + reason;
    case Step::input:
      return streams.input + ": " + reason;
    case Step::output:
      return streams.output + ": " + reason;
    case Step::error:
      return streams.error + ": " + reason;
    case Step::descriptor3:
      return std::string("descriptor 3: ") + reason;
    case Step::exec:
      break;
  }
  return arguments.front() + ": " + reason;
}

// The child's environment: this process's, with the launch's entries
// replacing those of the same name. Made before the fork, where it may
// allocate.
std::vector<std::string> environmentFor(const std::vector<std::string>& entries) {
  std::vector<std::string> environment;
  // For "PATH=/bin" the name is PATH; an entry without "=" is a name as a whole.
  const auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
  for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
    const std::string_view present(*variable);
    const bool replaced =
        std::any_of(entries.begin(), entries.end(),
                    [&](const std::string& entry) { return nameOf(entry) == nameOf(present); });
    if (!replaced) environment.emplace_back(present);
  }
  environment.insert(environment.end(), entries.begin(), entries.end());
  return environment;
}

}  // namespace

ChildProcess::ChildProcess(const Launch& launch) {
  const std::vector<std::string>& arguments = launch.arguments;
  const Streams& streams = launch.streams;
  const std::string& workingDirectory = launch.folder;
  if (arguments.empty()) {
    failure_ = "no program to run";
    return;
  }
  std::vector<char*> argv;
  // The arrays point into the strings of launch and environment, which must stay unchanged until
  // the exec.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::vector<std::string> environment = environmentFor(launch.environment);
  std::vector<char*> envp;
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    failure_ = std::strerror(errno);
    return;
  }
  int toChild[2] = {-1, -1};
  if (streams.inputFromPipe && ::pipe2(toChild, O_CLOEXEC) != 0) {
    failure_ = std::strerror(errno);
    ::close(report[0]);
    ::close(report[1]);
    return;
  }

  // Taken before the fork, so that the child can tell whether its parent has died meanwhile.
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    // No descriptor still needed may stand where a stream or descriptor 3 is
    // about to go: each is moved above 3 first.
    int reportTo = report[1];
    if (reportTo <= 3 && (reportTo = ::fcntl(report[1], F_DUPFD_CLOEXEC, 4)) < 0) ::_exit(127);
    int output = streams.outputDescriptor;
    if (output >= 0 && output <= 3 && (output = ::fcntl(output, F_DUPFD_CLOEXEC, 4)) < 0)
      failInChild(reportTo, Step::output);
    int third = streams.descriptor3;
    if (third >= 0 && third <= 3 && (third = ::fcntl(third, F_DUPFD_CLOEXEC, 4)) < 0)
      failInChild(reportTo, Step::descriptor3);
    if (!endWithParent(parent)) ::_exit(127);
    // The child gets the default signal actions back: Ctrl-C must stop it,
    // and a closed pipe must end it as it ends any command.
    for (const int signal : endingSignals) ::signal(signal, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    // The mask of blocked signals outlives an exec, so it is cleared, or the child could miss the
    // signals meant to stop it.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0)
      failInChild(reportTo, Step::chdir);
    if (streams.inputFromPipe) {
      if (::dup2(toChild[0], STDIN_FILENO) < 0) failInChild(reportTo, Step::input);
    } else {
      redirect(streams.input, O_RDONLY, STDIN_FILENO, reportTo, Step::input);
    }
    if (output >= 0) {
      if (::dup2(output, STDOUT_FILENO) < 0) failInChild(reportTo, Step::output);
    } else {
      redirect(streams.output, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO, reportTo, Step::output);
    }
    // With the same name for both, the streams share one open file and so one offset; opened
    // twice, they would overwrite each other.
    if (!streams.error.empty() && streams.error == streams.output) {
      if (::dup2(STDOUT_FILENO, STDERR_FILENO) < 0) failInChild(reportTo, Step::error);
    } else {
      redirect(streams.error, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO, reportTo, Step::error);
    }
    if (third >= 0 && ::dup2(third, 3) < 0) failInChild(reportTo, Step::descriptor3);
    // A body runs in this fork without an exec, so the report pipe is closed by hand for the
    // parent's read to end. A body that throws gives status 2.
    if (launch.body) {
      ::close(reportTo);
      int status = 2;
      try {
        status = launch.body();
      } catch (...) {
      }
      std::fflush(nullptr);
      ::_exit(status);
    }
    ::execvpe(launch.program.empty() ? argv[0] : launch.program.c_str(), argv.data(), envp.data());
    failInChild(reportTo, Step::exec);
  }

  ::close(report[1]);
  if (streams.inputFromPipe) ::close(toChild[0]);
  if (pid < 0) {
    failure_ = std::strerror(errno);
    ::close(report[0]);
    if (streams.inputFromPipe) ::close(toChild[1]);
    return;
  }
  // The report pipe closes without a word when the exec succeeded.
  Failure f{};
  ssize_t n;
  // Blocks until the child has reached its exec or body, or has failed; the parent's own writing
  // end had to be closed above, or this would never end.
  while ((n = ::read(report[0], &f, sizeof f)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (n == static_cast<ssize_t>(sizeof f)) {
    failure_ = describe(f, arguments, streams, workingDirectory);
    if (streams.inputFromPipe) ::close(toChild[1]);
    // The failed child is reaped here and pid_ stays unset, so that a later wait answers 127 at
    // once.
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return;
  }
  pid_ = pid;
  // A descriptor that polls readable once the child has ended.
  pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (streams.inputFromPipe) input_ = toChild[1];
}

ChildProcess::~ChildProcess() {
  // Left behind by an error or a signal, the child's work is of no use: it
  // is stopped rather than waited for.
  if (std::uncaught_exceptions() > 0 || interrupted()) {
    stop();
  } else {
    closeInput();
    wait();
  }
  if (pidfd_ >= 0) ::close(pidfd_);
}

// A signal ends the write with false and EINTR, the unwritten text left in `text`, so that the
// caller can look at the interruption and go on.
bool ChildProcess::writeInput(std::string_view& text) { return writeAll(input_, text, true); }

void ChildProcess::closeInput() {
  if (input_ < 0) return;
  ::close(input_);
  input_ = -1;
}

int ChildProcess::wait() {
  for (;;) {
    // An interruption only breaks off one round; the wait goes on until there is a status.
    if (const std::optional<int> status = waitUnlessInterrupted()) return *status;
  }
}

// Returns nothing while the child still runs. The input stays open, unlike in
// waitUnlessInterrupted, so a caller can go on writing between calls. Without a pidfd there is no
// pause: it only looks once.
std::optional<int> ChildProcess::waitAtMost(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return 127;
  if (status_ >= 0) return status_;
  if (pidfd_ >= 0) {
    pollfd ended{pidfd_, POLLIN, 0};
    pollUnlessInterrupted(&ended, 1, "a child process", limit);
  } else {
    stopIfInterrupted();
  }
  int status = 0;
  const pid_t done = ::waitpid(pid_, &status, WNOHANG);
  if (done == pid_) return status_ = exitStatusOf(status);
  if (done < 0 && errno != EINTR) return status_ = 127;
  return std::nullopt;
}

std::optional<int> ChildProcess::waitUnlessInterrupted() {
  if (pid_ <= 0) return 127;
  if (status_ >= 0) return status_;
  // A child that reads its input to the end would otherwise never finish while this process waits.
  closeInput();
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) {
      return status_ = 127;
    }
    if (interrupted()) return std::nullopt;
  }
  return status_ = exitStatusOf(status);
}

void ChildProcess::signal(int signal) {
  if (pid_ > 0 && status_ < 0) ::kill(pid_, signal);
}

int ChildProcess::stop(std::chrono::milliseconds grace) {
  if (pid_ <= 0) return 127;
  if (status_ >= 0) return status_;
  closeInput();
  int status = 0;
  bool reaped = false;
  stopProcesses(
      [&]() {
        // The callback reaps the child as it looks: stopProcesses gets the pid while it runs and
        // an empty list once it has ended.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        reaped = done == pid_ || (done < 0 && errno != EINTR);
        return reaped ? std::vector<pid_t>{} : std::vector<pid_t>{pid_};
      },
      grace);
  while (!reaped && ::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  return status_ = exitStatusOf(status);
}

bool endWithParent(pid_t parent) {
  // The signal comes only for a death after the prctl; if the parent died before it, getppid
  // already gives another pid and the answer is false.
  return ::prctl(PR_SET_PDEATHSIG, SIGTERM) == 0 && ::getppid() == parent;
}

int runChild(const ChildProcess::Launch& launch, std::string* failure) {
  ChildProcess child(launch);
  if (!child.started() && failure != nullptr) *failure = child.failure();
  return child.wait();
}

}  // namespace probe
