#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace probe {

// Another program started with its arguments exactly as given: no shell reads
// them, so a name with blanks, quotes or "$" is passed on as it stands. A
// child ends with its parent: it gets SIGTERM when this process dies, and
// one left behind by an error or a signal is stopped as it goes out of scope.
class ChildProcess {
 public:
  // Where the child's standard streams go. An empty name leaves a stream as
  // this process has it; "/dev/null" discards it.
  struct Streams {
    std::string input;           // a file to read from
    std::string output;          // a file to write, created or emptied
    std::string error;           // likewise; the same name as `output` shares that file
    bool inputFromPipe = false;  // standard input is a pipe this process writes (`input()`)
    int outputDescriptor = -1;   // instead of `output`: a file this process has open
    int descriptor3 = -1;        // a file this process has open, given as descriptor 3
  };

  // What to run, and how.
  struct Launch {
    // The program's name, looked up on PATH when it holds no "/", and its
    // arguments.
    std::vector<std::string> arguments;
    Streams streams = {};
    std::string folder = {};  // its working folder; empty: this process's
    // When given, the file run instead: `arguments[0]` is then only the
    // name the child sees itself called by.
    std::string program = {};
    // "NAME=value" entries the child gets beside this process's environment,
    // replacing a variable of the same name.
    std::vector<std::string> environment = {};
    // When given, the child runs this in a copy of this process instead of
    // a program, and ends with what it returns as its exit status (2 should
    // it throw); `arguments` then only name it in messages.
    std::function<int()> body = {};
  };

  // Starts the child. On failure `started()` is false and `failure()` says
  // why, for instance "gnuplot: No such file or directory".
  explicit ChildProcess(const Launch& launch);
  // Waits for the child, or stops it when an exception or a caught signal
  // is ending this process's work.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  const std::string& failure() const { return failure_; }

  // The write end of the child's standard input, with Streams::inputFromPipe;
  // -1 otherwise or once closed.
  int input() const { return input_; }
  // Writes the text to the pipe to the child's standard input. False, with
  // errno telling why, when a write fails: the child stopped reading (EPIPE,
  // with SIGPIPE ignored) or a signal came (EINTR); the part not written is
  // left in `text`.
  bool writeInput(std::string_view& text);
  // Closes the pipe to the child's standard input: it reads its end.
  void closeInput();

  // Waits for the child: its exit status, or statusForSignal() of the signal
  // that ended it (see ExitStatus). A child that never started gives 127.
  int wait();
  // The same, but gives up, with nothing, as soon as a caught signal has
  // interrupted this process (see Interruption).
  std::optional<int> waitUnlessInterrupted();
  // Waits at most `limit`: the exit status, or nothing when the child still
  // runs. Throws Interrupted as soon as a caught signal has come.
  std::optional<int> waitAtMost(std::chrono::milliseconds limit);
  // The child's process id while it runs; -1 once it has been waited for.
  pid_t pid() const { return status_ < 0 ? pid_ : -1; }
  // Sends the child a signal while it runs.
  void signal(int signal);
  // Ends the child now: SIGTERM, then SIGKILL should it still run after
  // `grace`; returns as wait() does.
  int stop(std::chrono::milliseconds grace = std::chrono::milliseconds(500));

 private:
  pid_t pid_ = -1;
  int pidfd_ = -1;  // readable once the child has ended
  int input_ = -1;
  int status_ = -1;  // once waited for
  std::string failure_;
};

// Makes this process end with its parent, `parent` (its pid, taken before):
// SIGTERM comes when the parent dies, also when it is killed. False when it
// cannot, or when the parent has died already. Every child is set so, and so
// is a batch's worker under GNU parallel. Safe between fork and exec.
bool endWithParent(pid_t parent);

// Runs a child to its end (see ChildProcess) and returns its exit status;
// 127 when it cannot be started, with the reason in `failure` if given.
int runChild(const ChildProcess::Launch& launch, std::string* failure = nullptr);

}  // namespace probe
