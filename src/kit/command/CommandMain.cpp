#include "kit/command/CommandMain.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "kit/page/VisibleText.h"
#include "text/files/CommandError.h"
#include "text/process/ExitStatus.h"
#include "text/process/Interruption.h"

namespace probe {
namespace {

// The one argument with which the build has a command write its manual
// page's options.
constexpr std::string_view manualOptionsWord = "--manual-options";

void say(std::string_view command, std::string_view message) {
  std::string line(command);
  line += ": ";
  line += message;
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

// Text on standard output, which must take it whole.
int answer(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    throw CommandError(std::string("standard output: ") + std::strerror(errno));
  }
  return 0;
}

// An error ends the command with 2, or with the signal that came first: the
// error may be what the signal left (a child it ended, a wait it broke off).
int statusAfterError() { return interrupted() ? statusForSignal(interruption()) : 2; }

}  // namespace

int commandMain(const CommandDescription& description, int argc, const char* const* argv,
                const std::function<int(const GivenOptions&)>& run, const CommandFrame& frame) {
  std::signal(SIGPIPE, SIG_IGN);
  const std::string_view command = description.command;
  try {
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    if (!frame.hiddenWord.empty() && !arguments.empty() && arguments.front() == frame.hiddenWord) {
      return frame.hidden({arguments.begin() + 1, arguments.end()});
    }
    if (arguments.size() == 1 && arguments.front() == manualOptionsWord) {
      return answer(description.manualOptions());
    }
    const GivenOptions given = description.read(arguments);
    if (given.help) return answer(description.help());
    if (given.version) return answer(description.version());
    catchInterruptions();
    return run(given);
  } catch (const Interrupted& e) {
    say(command, frame.interrupted);
    return e.exitStatus();
  } catch (const CommandError& e) {
    say(command, e.what());
    return statusAfterError();
  } catch (const std::bad_alloc&) {
    say(command, "out of memory");
    return statusAfterError();
  } catch (const std::exception& e) {
    // Not one of ours: its text may hold a name with any byte.
    say(command, visibleText(e.what()));
    return statusAfterError();
  } catch (...) {
    say(command, "stopped by an unknown error");
    return statusAfterError();
  }
}

}  // namespace probe
