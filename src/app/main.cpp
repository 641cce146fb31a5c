#include <csignal>
#include <string_view>
#include <vector>

#include "analysis/AntennaTiming.h"
#include "app/AnalyseLog.h"
#include "app/EchoSettings.h"
#include "app/ReadArguments.h"
#include "app/RunDialogue.h"
#include "app/UsageText.h"
#include "log/PositionLogReader.h"
#include "text/files/Console.h"
#include "text/files/RunEnd.h"

using namespace probe;

int main(int argc, char** argv) {
  // A reader that closes our standard output early must not kill the run with
  // records still in the files' buffers: the failing write ends it instead.
  std::signal(SIGPIPE, SIG_IGN);
  Console console;  // open for the whole run
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);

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
  analyseLog(console, options, timingFor(options.antennaType), reader);
  normalEnd();
}
