// The frame of every kit command: whatever its work throws or returns, the
// command ends with one line on standard error after its name and one of
// its exit statuses, never in std::terminate. Each case runs in a child
// process, as a command runs, so that an abort shows as the signal it is.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "kit/command/CommandMain.h"
#include "support/TempDir.h"
#include "text/files/CommandError.h"
#include "text/files/RunEnd.h"
#include "text/process/Interruption.h"

namespace probe {
namespace {

// Runs the command frame in a forked child for each case and compares its exit status, standard
// output and standard error with what the case expects. A case supplies the arguments and a work
// function; runFramed passes both to commandMain together with a small option table and a hidden
// helper entry, then collects the result from files after the child has ended. The first test
// covers the ways a work can end, the second the options answered without calling the work.
struct Settings {
  bool force{};
};

// One real option is enough to show that parsed settings reach the work: with -f the second case
// below returns 1, without it the same work would return 0.
const OptionTable<Settings>& table() {
  static const OptionTable<Settings> table{
      .command = "probeTool",
      .usage = "Usage: probeTool [OPTION]...\n",
      .options = {{.shortName = "-f",
                   .longName = "--force",
                   .value = flag(&Settings::force),
                   .help = "redo it all"}}};
  return table;
}

struct Ended {
  int status = -1;  // the exit status, or 128 plus the signal that ended it
  std::string output;
  std::string errors;
};

// Runs the frame with `work` in a child, its standard output and error in
// files (standard output in `output` when one is named).
Ended runFramed(const std::vector<std::string>& arguments,
                const std::function<int(const Settings&)>& work,
                const std::string& output = {}) {
  // Made before the fork and owned by the parent. The child leaves through _exit, which runs no
  // destructors, so its copy of this object cannot remove the folder before the parent has read
  // the files.
  const testing::TempDir folder;
  const std::string out = output.empty() ? folder.file("out") : output;
  const std::string err = folder.file("err");
  // Text still buffered at the fork would exist in both processes and could be written twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    // The child reports failed redirection as 99, a status no case expects, so it cannot pass for
    // a result of the frame.
    if (std::freopen(out.c_str(), "w", stdout) == nullptr ||
        std::freopen(err.c_str(), "w", stderr) == nullptr) {
      ::_exit(99);
    }
    // The pointers refer to the caller's strings, which outlive the call in the child's copy of
    // memory.
    std::vector<const char*> argv{"probeTool"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    // The hidden handler gets the words after --helper and returns their number, so "a b c" ends
    // with status 3; with no words it throws, which shows that its errors are framed like those of
    // the work.
    const CommandFrame frame{
        .interrupted = "interrupted before any work",
        .hiddenWord = "--helper",
        .hidden = [](const std::vector<std::string>& rest) {
          if (rest.empty()) throw std::runtime_error("a helper with no work");
          return static_cast<int>(rest.size());
        }};
    const int status =
        commandMain(table(), static_cast<int>(argv.size()), argv.data(), work, frame);
    // _exit does not flush stdio, so buffered output would be lost without this. The status is
    // already fixed here: a failed write counts only if commandMain noticed it itself.
    std::fflush(nullptr);
    ::_exit(status);
  }
  int wait = 0;
  ::waitpid(child, &wait, 0);
  Ended ended;
  // An abort shows as 128 + 6 = 134, which no case expects. An exit status of 143 and a death by
  // SIGTERM give the same number here; the expected error line tells them apart.
  ended.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  // A named output is not read back: /dev/full would deliver zero bytes without end.
  if (output.empty()) ended.output = testing::readFile(out);
  ended.errors = testing::readFile(err);
  return ended;
}

struct Case {
  std::string what;
  std::vector<std::string> arguments;
  std::function<int(const Settings&)> work;
  int status;
  std::string errors;  // all of standard error
};

TEST(commandMain, EndsEveryWorkWithOneLineAndItsStatus) {
  const Case cases[] = {
      {"done", {}, [](const Settings&) { return 0; }, 0, ""},
      {"done, some part failed", {"-f"},
       [](const Settings& settings) { return settings.force ? 1 : 0; }, 1, ""},
      {"a filesystem error, a line feed in its name",
       {},
       [](const Settings&) -> int {
         // The line feed in the path must come out as the visible symbol U+240A, or the report
         // would take two lines.
         throw std::filesystem::filesystem_error(
             "cannot remove", "/run/a\nb",
             std::make_error_code(std::errc::permission_denied));
       },
       2,
       "probeTool: filesystem error: cannot remove: Permission denied [/run/a\u240ab]\n"},
      {"out of memory", {}, [](const Settings&) -> int { throw std::bad_alloc(); }, 2,
       "probeTool: out of memory\n"},
      {"a standard error", {}, [](const Settings&) -> int { throw std::logic_error("no plan"); },
       2, "probeTool: no plan\n"},
      {"not an exception", {}, [](const Settings&) -> int { throw 7; }, 2,
       "probeTool: stopped by an unknown error\n"},
      {"our error", {}, [](const Settings&) -> int { throw CommandError("the run is gone"); }, 2,
       "probeTool: the run is gone\n"},
      {"a fatal condition of the record layer, on a file read to throw it",
       {},
       [](const Settings&) -> int {
         // With throwError the fatal condition arrives as an exception, so the frame reports it
         // after the command's name and ends with 2.
         fatalReport(Locus{SourcePlace::current(), 11, "log.dat", OnFailure::throwError},
                     "No such file or directory");
       },
       2, "probeTool: log.dat: No such file or directory\n"},
      {"an error after a signal",
       {},
       [](const Settings&) -> int {
         ::raise(SIGTERM);
         // The error's own text is kept, but the signal decides the status: 128 + 15 = 143 instead
         // of 2.
         throw CommandError("gnuplot was ended");
       },
       128 + SIGTERM, "probeTool: gnuplot was ended\n"},
      {"a signal",
       {},
       [](const Settings&) -> int {
         ::raise(SIGHUP);
         // The raised signal does not end the child at once; this call does not return after it,
         // so the 0 below is not the result. With no message from the work, the frame's
         // interrupted text is printed.
         stopIfInterrupted();
         return 0;
       },
       128 + SIGHUP, "probeTool: interrupted before any work\n"},
      {"a wrong command line", {"--bogus"}, [](const Settings&) { return 0; }, 2,
       "probeTool: unknown option \"--bogus\"; probeTool --help shows the options\n"},
      {"the hidden way in", {"--helper", "a", "b", "c"}, [](const Settings&) { return 0; }, 3, ""},
      {"the hidden way in, failing", {"--helper"}, [](const Settings&) { return 0; }, 2,
       "probeTool: a helper with no work\n"},
  };
  for (const Case& c : cases) {
    const Ended ended = runFramed(c.arguments, c.work);
    EXPECT_EQ(ended.status, c.status) << c.what << "\n" << ended.errors;
    EXPECT_EQ(ended.errors, c.errors) << c.what;
    // Standard output stays empty in failing cases too, since reports belong on standard error.
    EXPECT_EQ(ended.output, "") << c.what;
  }
}

TEST(commandMain, AnswersHelpAndVersionBeforeTheWork) {
  // If the work were called, its exception would give status 2 and the text "worked" on standard
  // error.
  const auto never = [](const Settings&) -> int { throw std::logic_error("worked"); };
  const Ended help = runFramed({"--help", "--bogus=1"}, never);
  EXPECT_EQ(help.status, 2) << "a wrong command line is refused before --help is answered";
  for (const std::vector<std::string>& line :
       {std::vector<std::string>{"-h"}, {"-f", "--help"}, {"--version"}}) {
    const Ended ended = runFramed(line, never);
    EXPECT_EQ(ended.status, 0) << ended.errors;
    EXPECT_EQ(ended.errors, "");
    // The last word selects the expected answer, so -f before --help still expects the usage text.
    EXPECT_TRUE(ended.output.starts_with(line.back() == "--version" ? "probeTool 1."
                                                                    : "Usage: probeTool"))
        << ended.output;
  }
  const Ended manual = runFramed({"--manual-options"}, never);
  EXPECT_EQ(manual.status, 0);
  EXPECT_TRUE(manual.output.starts_with(".TP\n\\fB\\-f\\fR, \\fB\\-\\-force\\fR\n"))
      << manual.output;
  // Help that cannot be written is an error too.
  const Ended full = runFramed({"--help"}, never, "/dev/full");
  // /dev/full can be opened but refuses every write, and buffered text meets that refusal only
  // when flushed. The frame therefore has to flush and check standard output before it settles the
  // status.
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.errors, "probeTool: standard output: No space left on device\n");
}

}  // namespace
}  // namespace probe
