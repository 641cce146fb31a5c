#include "watch/command/ReadWatchOptions.h"

#include <algorithm>
#include <cmath>

#include "kit/program/ProgramWords.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

// At least a millisecond: a wait of none would be a busy loop.
std::chrono::milliseconds milliseconds(double seconds) {
  return std::chrono::milliseconds(std::max(1LL, std::llround(seconds * 1000)));
}

}  // namespace

const OptionTable& watchOptionTable() {
  static const OptionTable table{
      .command = "pointingProbeWatch",
      .usage = R"(Usage: pointingProbeWatch [OPTION]... LOG [PROGRAM WORDS]

Follows the position log LOG while it is written, as tail -F does, and prints
a line for each switch as soon as it is final, with the analysis of
pointingRecoveryProbe and the kit's settling figures; keeps the run's files
and switches.csv current in the run folder. PROGRAM WORDS (odd, even, obx, a
switch limit) work as in the program.
)",
      .options =
          {
              {.shortName = "-o",
               .longName = "--output",
               .valueName = "FOLDER",
               .help = "keep the run's files in FOLDER (default: the current folder)"},
              {.longName = "--pid",
               .valueName = "PID",
               .number = OptionNumber::whole(1, 4194304),
               .help = "end when the process PID (the logger) ends"},
              {.longName = "--idle",
               .valueName = "SECONDS",
               .number = OptionNumber::above(0, 86400),
               .help = "end after SECONDS without a new line in the log, {limits}"},
              {.longName = "--interval",
               .valueName = "SECONDS",
               .number = OptionNumber::above(0, 60),
               .help = "look at the log at least every SECONDS, {limits} (default 0.5)"},
              {.longName = "--csv",
               .help = "print the header and rows of switches.csv instead of lines; "
                       "standard output then holds nothing else"},
              {.longName = "--figures",
               .help = "draw each switch's picture once it is final and keep "
                       "figures/index.html current with the latest switches, linked to "
                       "them; all drawn anew at the end"},
          },
      .notes = R"(The watch ends when the logger ends (--pid), after --idle, or on SIGINT,
SIGTERM or SIGHUP; then it reads the log once more and makes one final run
on the whole log in the run folder. Exit status: that run's, or 128 plus the
signal; 2 for a wrong command line or a program that cannot be found.
)",
      .takesOperands = true};
  return table;
}

WatchOptions readWatchOptions(const std::vector<std::string>& arguments) {
  const GivenOptions given = watchOptionTable().read(arguments);
  WatchOptions options;
  options.help = given.has("--help");
  options.version = given.has("--version");
  std::vector<std::string> words = given.operands;
  words.insert(words.end(), given.afterDashes.begin(), given.afterDashes.end());
  if (words.empty()) {
    if (options.help || options.version) return options;
    throw CommandError("no log to watch", CommandError::Kind::usage);
  }
  options.log = words.front();
  options.programWords.assign(words.begin() + 1, words.end());
  for (const std::string& word : options.programWords) {
    if (word.find_first_of("./") != std::string::npos) {
      throw CommandError("one log at a time: " + options.log + ", then " + word,
                         CommandError::Kind::usage);
    }
  }
  checkProgramWords(options.programWords, "the watch");
  options.runFolder = given.text("--output").value_or(options.runFolder);
  if (const std::optional<double> pid = given.number("--pid")) {
    options.loggerPid = static_cast<pid_t>(*pid);
  }
  if (const std::optional<double> idle = given.number("--idle")) options.idle = milliseconds(*idle);
  if (const std::optional<double> interval = given.number("--interval")) {
    options.interval = milliseconds(*interval);
  }
  options.csv = given.has("--csv");
  options.figures = given.has("--figures");
  return options;
}

}  // namespace probe
