#pragma once

#include <map>
#include <string>
#include <vector>

namespace probe::testing {

// The tests' own runner of the program under test, apart from ChildProcess
// on purpose: it must see the program from outside as a user's shell does
// (its own environment, its own process group, a launcher such as setpriv,
// its peak memory), and a fault in ChildProcess must not hide itself by
// running the very program that would show it.

struct ProgramResult {
  int status = -1;  // exit status, or statusForSignal() of the signal (ExitStatus)
  std::string out;  // empty when standard output went elsewhere
  std::string err;
  long peakKilobytes = 0;  // the child's peak resident memory
};

struct ProgramRun {
  std::string workingDirectory;
  std::vector<std::string> arguments;
  std::string input;                               // standard input; empty: /dev/null
  std::map<std::string, std::string> environment;  // added to the inherited one, or replacing
  // The program to run instead of the one under test, found on PATH.
  std::string program = {};
  // Words run before the program, found on PATH: the program's path and the
  // arguments follow them (for instance setpriv and its options).
  std::vector<std::string> launcher = {};
  // Standard output goes to this file of the working directory (created and
  // emptied first, as the shell's ">" does) instead of being collected.
  std::string outputFile = {};
  // Standard output is this open descriptor instead (a pipe, say).
  int outputDescriptor = -1;
  // The child leads a process group of its own, so that a signal sent to
  // its group does not reach the tests.
  bool ownProcessGroup = false;
};

// Runs the program under test (PROBE_BINARY) and collects what it wrote.
ProgramResult runProgram(const ProgramRun& run);

// Runs a command line through "/bin/sh -c" as runProgram runs the program
// (the program's path is the shell's $0, unused unless the line names it).
ProgramResult runShell(const std::string& commandLine, ProgramRun run);

// The program under test and the repository's top folder.
std::string programPath();
std::string sourceDirectory();

// Every regular file below `directory`, by relative path, with its content;
// none when the directory does not exist.
std::map<std::string, std::string> filesIn(const std::string& directory);

}  // namespace probe::testing
