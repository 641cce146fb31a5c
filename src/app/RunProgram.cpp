/*
 * Takes a run from its arguments to its end, either as the process itself or hosted inside another
 * program. Settings come first, then their echo, then the analysis, each step working on the same
 * options and reader. runProgram does not return; when hosted, its end arrives as a RunEnded,
 * which runHosted turns into an exit status.
 */
#include "app/RunProgram.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "analysis/AntennaTiming.h"
#include "app/AnalyseLog.h"
#include "app/EchoSettings.h"
#include "app/ReadArguments.h"
#include "app/RunDialogue.h"
#include "app/UsageText.h"
#include "log/PositionLogReader.h"
#include "text/files/RunEnd.h"
#include "text/files/WriteAll.h"

namespace probe {

void runProgram(Console& console, std::span<const std::string_view> arguments) {
  RunOptions options;
  PositionLogReader reader;
  options.interactive = arguments.empty();
  if (options.interactive) {
    help(console.out());
    runDialogue(console, options, reader);
  } else {
    readArguments(arguments, console.out(), options, reader);
  }
  echoSettings(console.out(), options);
  // The timing is looked up only now, when the antenna type is final.
  analyseLog(console, options, timingFor(options.antennaType), reader);
  normalEnd();
}

int runHosted(std::span<const std::string_view> arguments, int consoleOutput, int errors) {
  const HostedRun hosted(errors);
  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  // Without an input for the console the run is not started, and 2 is returned.
  if (input < 0) {
    const std::string reason = std::string("/dev/null: ") + std::strerror(errno) + "\n";
    std::string_view rest = reason;
    writeAll(errors, rest);
    return 2;
  }
  Console console(input, consoleOutput);
  try {
    runProgram(console, arguments);
  } catch (const RunEnded& ended) {
    return ended.status;
  }
}

}  // namespace probe
