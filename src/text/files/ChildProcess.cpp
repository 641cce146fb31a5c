#include "text/files/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

#include "text/files/Interruption.h"

namespace probe {
namespace {

// Between fork and exec only async-signal-safe calls: a failure is sent to
// the parent as its errno and a code for the step that failed.
enum class Step : int { chdir, input, output, error, descriptor3, exec };

struct Failure {
  Step step;
  int error;
};

[[noreturn]] void failInChild(int report, Step step) {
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
  if (::dup2(fd, target) < 0) failInChild(report, step);
  ::close(fd);
}

// The children started and not yet waited for, to be stopped when this
// process exits without waiting for them. The list is never destroyed: the
// exit handlers that stop the children (stopAll, the scratch folder's
// removal) run after the destructors of statics made later than they were
// registered, as this list is.
std::vector<pid_t>& running() {
  static auto* const pids = new std::vector<pid_t>;
  return *pids;
}

void forget(pid_t pid) {
  std::vector<pid_t>& pids = running();
  pids.erase(std::remove(pids.begin(), pids.end(), pid), pids.end());
}

// Waits for a child for at most `grace`; true once it has ended.
bool reapWithin(pid_t pid, int& status, std::chrono::milliseconds grace) {
  const auto deadline = std::chrono::steady_clock::now() + grace;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int statusOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const Streams& streams,
                           const std::string& workingDirectory) {
  if (arguments.empty()) {
    failure_ = "no program to run";
    return;
  }
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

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
    // The child ends with its parent, also when the parent is killed.
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) ::_exit(127);
    // The child gets the default signal actions back: Ctrl-C must stop it,
    // and a closed pipe must end it as it ends any command.
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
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
    if (!streams.error.empty() && streams.error == streams.output) {
      if (::dup2(STDOUT_FILENO, STDERR_FILENO) < 0) failInChild(reportTo, Step::error);
    } else {
      redirect(streams.error, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO, reportTo, Step::error);
    }
    if (third >= 0 && ::dup2(third, 3) < 0) failInChild(reportTo, Step::descriptor3);
    ::execvp(argv[0], argv.data());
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
  while ((n = ::read(report[0], &f, sizeof f)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (n == static_cast<ssize_t>(sizeof f)) {
    failure_ = describe(f, arguments, streams, workingDirectory);
    if (streams.inputFromPipe) ::close(toChild[1]);
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return;
  }
  pid_ = pid;
  if (streams.inputFromPipe) input_ = toChild[1];
  static const bool stoppedAtExit = std::atexit(stopAll) == 0;
  static_cast<void>(stoppedAtExit);
  running().push_back(pid);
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
}

bool ChildProcess::writeInput(std::string_view& text) {
  while (!text.empty()) {
    const ssize_t n = ::write(input_, text.data(), text.size());
    if (n < 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void ChildProcess::closeInput() {
  if (input_ < 0) return;
  ::close(input_);
  input_ = -1;
}

int ChildProcess::wait() {
  for (;;) {
    if (const std::optional<int> status = waitUnlessInterrupted()) return *status;
  }
}

std::optional<int> ChildProcess::waitUnlessInterrupted() {
  if (pid_ <= 0) return 127;
  if (status_ >= 0) return status_;
  closeInput();
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) {
      forget(pid_);
      return status_ = 127;
    }
    if (interrupted()) return std::nullopt;
  }
  forget(pid_);
  return status_ = statusOf(status);
}

void ChildProcess::signal(int signal) {
  if (pid_ > 0 && status_ < 0) ::kill(pid_, signal);
}

int ChildProcess::stop(std::chrono::milliseconds grace) {
  if (pid_ <= 0) return 127;
  if (status_ >= 0) return status_;
  closeInput();
  ::kill(pid_, SIGTERM);
  int status = 0;
  if (!reapWithin(pid_, status, grace)) {
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  forget(pid_);
  return status_ = statusOf(status);
}

void ChildProcess::stopAll() {
  const std::vector<pid_t> pids = running();
  for (const pid_t pid : pids) ::kill(pid, SIGTERM);
  for (const pid_t pid : pids) {
    int status = 0;
    if (!reapWithin(pid, status, std::chrono::milliseconds(500))) {
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    forget(pid);
  }
}

int runProgram(const std::vector<std::string>& arguments, const ChildProcess::Streams& streams,
               const std::string& workingDirectory, std::string* failure) {
  ChildProcess child(arguments, streams, workingDirectory);
  if (!child.started() && failure != nullptr) *failure = child.failure();
  return child.wait();
}

}  // namespace probe
