#pragma once

#include <string_view>

#include "text/files/SourcePlace.h"

namespace probe {

class LineInput;
class OutputFile;

// What a fatal condition met on a file does. The program ends the run with
// its report (endRun). The kit's commands, which read the program's files
// with the same readers, open them to throw instead: a file missing,
// unreadable or cut short is an error the command reports in its own words,
// unwinding what it made and started, never an exit() from inside.
enum class OnFailure : unsigned char { endRun, throwError };

// Where a fatal condition arose: a place in this program's source, the unit
// it worked on when there is one, and what the condition does there.
struct Locus {
  SourcePlace place;
  int unit = 0;               // 0: no unit
  std::string_view fileName;  // empty for the console
  OnFailure onFailure = OnFailure::endRun;
};

Locus locusOf(const OutputFile& file, SourcePlace place = SourcePlace::current());
Locus locusOf(const LineInput& file, SourcePlace place = SourcePlace::current());

// The program's run hosted in another program's process (a kit command that
// analyses logs in its own process) rather than being the process: while one
// lives, the run's standard error goes to `errors`, and each ending, once it
// has done all it does, throws RunEnded with its exit status instead of
// ending the process. One run at a time.
class HostedRun {
 public:
  explicit HostedRun(int errors);
  ~HostedRun();
  HostedRun(const HostedRun&) = delete;
  HostedRun& operator=(const HostedRun&) = delete;
};

// How a hosted run ended: the exit status the program would have ended with.
struct RunEnded {
  int status;
};

// True once a fatal report has begun: failures met while it writes out and
// closes the files are dropped instead of starting another report.
bool runIsEnding();

// Normal end: every file is written out and closed; exit status 0.
[[noreturn]] void normalEnd();
// Plain stop: as a normal end.
[[noreturn]] void plainStop();
// "STOP " and the text on standard error, files closed, exit status 2.
[[noreturn]] void stopWithMessage(std::string_view text);

// A fatal I/O report on standard error: the locus line, a line saying that no
// call traceback is available, then, once every file has been written out and
// closed, the run-time error line ending with the condition text; exit status 2.
// Where the locus says OnFailure::throwError, the condition is thrown instead
// as a CommandError naming the file, for the command to report.
[[noreturn]] void fatalReport(const Locus& where, std::string_view condition);

}  // namespace probe
