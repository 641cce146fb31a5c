#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "text/files/CommandError.h"
#include "text/process/ExitStatus.h"
#include "text/process/Interruption.h"
#include "watch/WatchLog.h"
#include "watch/command/ReadWatchOptions.h"

using namespace probe;

int main(int argc, char** argv) {
  // A reader that stops early (the program at a switch limit, a pipe on
  // standard output) must not end the watch.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    const WatchOptions options = readWatchOptions({argv + 1, argv + argc});
    if (options.help) {
      std::fputs(watchOptionTable().help().c_str(), stdout);
      return 0;
    }
    if (options.version) {
      std::fputs(watchOptionTable().version().c_str(), stdout);
      return 0;
    }
    catchInterruptions();
    return watchLog(options);
  } catch (const CommandError& e) {
    std::fprintf(stderr, "pointingProbeWatch: %s\n", e.what());
    if (interrupted()) return statusForSignal(interruption());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pointingProbeWatch: %s\n", e.what());
    return 2;
  }
}
