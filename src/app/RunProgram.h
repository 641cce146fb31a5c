#pragma once

#include <span>
#include <string_view>

#include "text/files/Console.h"

namespace probe {

// The program's run from its arguments to its end, in the working folder:
// with arguments they are read, without them the usage text and the
// dialogue; the settings echoed; the log analysed and the run summed up; and
// the run ended. The process ends with it.
[[noreturn]] void runProgram(Console& console, std::span<const std::string_view> arguments);

// The same run hosted in this process (HostedRun), for a kit command that
// analyses logs itself: its console output goes to `consoleOutput`, its
// standard input is empty and its standard error goes to `errors`. Returns
// the exit status the program would have ended with; every file it opened
// is closed again, and the files it wrote are byte for byte the program's.
int runHosted(std::span<const std::string_view> arguments, int consoleOutput, int errors);

}  // namespace probe
