#include <csignal>

#include "app/analyseLog.h"
#include "app/echoSettings.h"
#include "app/help.h"
#include "app/readArguments.h"
#include "app/runDialogue.h"
#include "log/PositionLogReader.h"
#include "text/files/Arguments.h"
#include "text/files/Console.h"
#include "text/files/RunEnd.h"

using namespace probe;

int main(int argc, char** argv) {
  // A reader that closes our standard output early must not kill the run with
  // records still in the files' buffers: the failing write ends it instead.
  std::signal(SIGPIPE, SIG_IGN);
  arguments::capture(argc, argv);
  console::in();  // the console is open for the whole run
  console::out();

  RunOptions options;
  AntennaTiming timing = mainTiming;
  PositionLogReader reader;
  options.interactive = arguments::count() == 0;
  if (options.interactive) {
    help();
    runDialogue(options, timing, reader);
  } else {
    readArguments(options, timing, reader);
  }
  echoSettings(options);
  analyseLog(options, timing, reader);
  normalEnd();
}
