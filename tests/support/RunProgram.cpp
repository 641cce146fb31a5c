/*
 * Starts a program as a child process, waits for it and returns its status, output and peak
 * memory. Console streams go through scratch files rather than pipes, so the child can write any
 * amount while the caller simply waits. Arguments, environment, file actions and signal attributes
 * are all prepared before the spawn; the results are read only after the child has ended and
 * before the scratch directory goes.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/TempDir.h"
#include "text/process/ExitStatus.h"

extern char** environ;

namespace probe::testing {
namespace {

// The build names both; the environment may point elsewhere.
std::string setting(const char* name, const char* built) {
  // A variable that is set but empty still counts and replaces the built value.
  const char* value = std::getenv(name);
  return value != nullptr ? value : built;
}

}  // namespace

std::string programPath() { return setting("PROBE_BINARY", PROBE_BINARY); }
std::string sourceDirectory() { return setting("PROBE_SOURCE_DIR", PROBE_SOURCE_DIR); }

ProgramResult runProgram(const ProgramRun& run) {
  TempDir scratch;
  const std::string inPath = scratch.file("stdin");
  const std::string outPath = scratch.file("stdout");
  const std::string errPath = scratch.file("stderr");
  writeFile(inPath, run.input);

  // The order is launcher, program, arguments; the first word is what gets started.
  std::vector<std::string> words = run.launcher;
  words.push_back(run.program.empty() ? programPath() : run.program);
  words.insert(words.end(), run.arguments.begin(), run.arguments.end());
  std::vector<char*> argv;
  // These pointers refer into `words`, which must not change until the spawn is done.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e) {
    // A variable the run sets replaces the inherited one.
    const std::string entry(*e);
    // Only the name before "=" is compared, so PATH=/bin is dropped when the run sets PATH.
    if (!run.environment.count(entry.substr(0, entry.find('=')))) envStrings.push_back(entry);
  }
  for (const auto& [key, value] : run.environment) envStrings.push_back(key + "=" + value);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions take effect in the child in the order they are added.
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  if (run.outputDescriptor >= 0) {
    posix_spawn_file_actions_adddup2(&actions, run.outputDescriptor, 1);
  } else {
    // This opens before the change of directory below, so a relative working directory is resolved
    // from the tests' own directory.
    const std::string out =
        run.outputFile.empty() ? outPath : run.workingDirectory + "/" + run.outputFile;
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // The program starts after this change, so a relative program path containing a slash is
  // resolved from the working directory.
  posix_spawn_file_actions_addchdir_np(&actions, run.workingDirectory.c_str());

  // The child starts as from a terminal, whatever the test runner ignores
  // or blocks: default signal actions, nothing blocked.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (run.ownProcessGroup) {
    flags |= POSIX_SPAWN_SETPGROUP;
    // Group 0 means a new group whose number is the child's own process id.
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  posix_spawnattr_setflags(&attributes, flags);

  pid_t pid = 0;
  // The call returns an error number instead of setting errno; zero means the child was started.
  const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) throw std::runtime_error("cannot start " + words[0]);

  int status = 0;
  struct rusage usage {};
  // A signal can interrupt the wait, so it is repeated until the child is collected.
  while (wait4(pid, &status, 0, &usage) < 0) {
  }
  ProgramResult result;
  result.status = exitStatusOf(status);
  result.peakKilobytes = usage.ru_maxrss;
  // When output went elsewhere this file was never created, and readFile then gives an empty
  // string.
  result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

ProgramResult runShell(const std::string& commandLine, ProgramRun run) {
  // The shell takes the word after the command line as $0, which is where runProgram puts the
  // program path. Clearing the arguments leaves $1 and later ones unset.
  run.launcher = {"/bin/sh", "-c", commandLine};
  run.arguments.clear();
  return runProgram(run);
}

std::map<std::string, std::string> filesIn(const std::string& directory) {
  std::map<std::string, std::string> files;
  // git keeps no empty folders: an expected folder without files may be absent.
  if (!std::filesystem::exists(directory)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    if (entry.is_regular_file()) {
      files[std::filesystem::relative(entry.path(), directory).string()] =
          readFile(entry.path().string());
    }
  }
  return files;
}

}  // namespace probe::testing
