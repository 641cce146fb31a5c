#pragma once

#include <string_view>

#include "text/files/SourcePlace.h"

namespace probe {

class LineInput;
class OutputFile;

// Where a fatal condition arose: a place in this program's source, and the
// unit it worked on when there is one.
struct Locus {
  SourcePlace place;
  int unit = 0;               // 0: no unit
  std::string_view fileName;  // empty for the console
};

Locus locusOf(const OutputFile& file, SourcePlace place = SourcePlace::current());
Locus locusOf(const LineInput& file, SourcePlace place = SourcePlace::current());

// True once a fatal report has begun: failures met while it writes out and
// closes the files are dropped instead of starting another report.
bool runIsEnding();

// Normal end: every file is written out and closed; exit status 0.
[[noreturn]] void normalEnd();
// Plain stop: as a normal end.
[[noreturn]] void plainStop();
// "STOP " and the text on standard error, files closed, exit status 0.
[[noreturn]] void stopWithMessage(std::string_view text);

// A fatal I/O report on standard error: the locus line, a line saying that no
// call traceback is available, then, once every file has been written out and
// closed, the run-time error line ending with the condition text; exit status 2.
// Once a command has called reportFatalConditionsAsErrors(), the condition is
// thrown instead as a CommandError naming the file, for the command to report.
[[noreturn]] void fatalReport(const Locus& where, std::string_view condition);

// For the kit's commands, which read the program's files with this layer's
// readers: a fatal condition met on the way (a file missing, unreadable or
// cut short) is an error the command reports with its own message and exit
// status, unwinding what it made and started, never an exit() from inside.
void reportFatalConditionsAsErrors();

}  // namespace probe
