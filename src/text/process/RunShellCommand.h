#pragma once

#include <string>

namespace probe {

// Runs a command line through "/bin/sh -c" and waits for it. Every open file
// and the console output are written out first. While it runs, this process
// ignores the interrupt and quit signals, so that Ctrl-C stops the command and
// not the run. The command's exit status is not looked at.
void runShellCommand(const std::string& commandText);

}  // namespace probe
