/*
 * Turns the command line of pointingProbeWatch into WatchOptions. The table ties each option to a
 * member by pointer, with its limits and default, and keeps the usage, help and manual texts
 * beside them. Words that belong to no option go through completeWatchOptions, which splits them
 * into the log's name and the program's words and refuses a missing or a second log as a usage
 * error.
 */
#include "watch/command/ReadWatchOptions.h"

#include "kit/program/ProgramWords.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

// The log, then the program's words, also after "--" for a log whose name
// starts with "-".
void completeWatchOptions(WatchOptions& options, const GivenOptions& given) {
  // Operands before "--" stay ahead of those after it, so the first of them is the log when there
  // is one: with "odd -- -run.log" the log is odd, and -run.log is then refused below for its dot.
  std::vector<std::string> words = given.operands;
  words.insert(words.end(), given.afterDashes.begin(), given.afterDashes.end());
  // front() and begin() + 1 below need at least one word.
  if (words.empty()) throw CommandError("no log to watch", CommandError::Kind::usage);
  options.log = words.front();
  options.programWords.assign(words.begin() + 1, words.end());
  // A dot or slash marks a word as a file name, as odd, even, obx or a limit such as 20 has
  // neither: "a.log b.log" ends here with both names in the message. The test comes before
  // checkProgramWords so that a second log is reported as one.
  for (const std::string& word : options.programWords) {
    if (word.find_first_of("./") != std::string::npos) {
      throw CommandError("one log at a time: " + options.log + ", then " + word,
                         CommandError::Kind::usage);
    }
  }
  checkProgramWords(options.programWords, "the watch");
}

}  // namespace

const OptionTable<WatchOptions>& watchOptionTable() {
  // Built once, at the first call, and kept until the program exits, so the reference returned
  // stays valid. The lower limit of --pid keeps out 0 and negative numbers, which calls such as
  // kill() take for process groups.
  static const OptionTable<WatchOptions> table{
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
               .value = text("FOLDER", &WatchOptions::runFolder, "."),
               .byDefault = "the current folder",
               .help = "keep the run's files in FOLDER",
               .manual = "Made when missing.\n"},
              {.longName = "--pid",
               .value = whole("PID", &WatchOptions::loggerPid, 1, 4194304),
               .help = "end when the process PID (the logger) ends"},
              {.longName = "--idle",
               .value = seconds("SECONDS", &WatchOptions::idle, 0, 86400),
               .help = "end after SECONDS without a new line in the log, {limits}"},
              {.longName = "--interval",
               .value = seconds("SECONDS", &WatchOptions::interval, 0, 60, 0.5),
               .help = "look at the log at least every SECONDS, {limits}"},
              {.longName = "--csv",
               .value = flag(&WatchOptions::csv),
               .help = "print the header and rows of switches.csv instead of lines; "
                       "standard output then holds nothing else",
               .manual = "Every other message then goes to standard error.\n"},
              {.longName = "--figures",
               .value = flag(&WatchOptions::figures),
               .help = "draw each switch's picture once it is final and keep "
                       "figures/index.html current with the latest switches, linked to "
                       "them; all drawn anew at the end",
               .manual = R"(The pictures are drawn as
.BR pointingProbeFigures (1)
draws them, from each switch's samples up to then
.RB ( switch\-0003.svg
for switch 3), and the page reloads itself.
Each picture takes a gnuplot of its own, so a watch started on a long log
prints its switches at the pace of their pictures until it has caught up;
the switches read once the watch is ending are left to the end.
A picture that cannot be drawn is told once on standard error, and no more
are drawn; the lines and the table go on.
At the end,
.BR pointingProbeFigures (1)
draws every picture and the page anew from the final run.
)"},
          },
      .notes = R"(The watch ends when the logger ends (--pid), after --idle, or on SIGINT,
SIGTERM or SIGHUP; then it reads the log once more and makes one final run
on the whole log in the run folder. Exit status: that run's, or 128 plus the
signal; 2 for a wrong command line or a program that cannot be found.
)",
      .complete = completeWatchOptions};
  return table;
}

}  // namespace probe
