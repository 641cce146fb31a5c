#pragma once

#include <map>
#include <string>
#include <vector>

namespace probe::testing {

struct ProgramResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

struct ProgramRun {
  std::string workingDirectory;
  std::vector<std::string> arguments;
  std::string input;              // standard input; empty: /dev/null
  std::map<std::string, std::string> environment;  // added to the inherited one
};

// Runs the program under test (PROBE_BINARY) and collects what it wrote.
ProgramResult runProgram(const ProgramRun& run);

// The program under test and the repository's top folder.
std::string programPath();
std::string sourceDirectory();

// Every regular file below `directory`, by relative path, with its content;
// none when the directory does not exist.
std::map<std::string, std::string> filesIn(const std::string& directory);

}  // namespace probe::testing
