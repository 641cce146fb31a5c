#include "text/files/RunEnd.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "text/files/CommandError.h"
#include "text/files/LineInput.h"
#include "text/files/OpenFiles.h"
#include "text/files/OutputFile.h"
#include "text/files/WriteAll.h"

namespace probe {
namespace {

bool ending = false;
int hostedErrors = -1;  // a hosted run's standard error; -1: the run is the process

void writeError(std::string_view text) {
  writeAll(hostedErrors >= 0 ? hostedErrors : STDERR_FILENO, text);
}

[[noreturn]] void endProcess(int status) {
  if (hostedErrors >= 0) throw RunEnded{status};
  std::exit(status);
}

// Only the source file's place under the source tree is named.
std::string_view sourceName(const char* path) {
  std::string_view name(path);
  const std::size_t src = name.rfind("src/");
  return src == std::string_view::npos ? name : name.substr(src + 4);
}

std::string locusLine(const Locus& where) {
  std::string line = "At line " + std::to_string(where.place.line()) + " of file ";
  line += sourceName(where.place.file_name());
  if (where.unit != 0) {
    line += " (Unit " + std::to_string(where.unit);
    if (!where.fileName.empty()) {
      line += " \"";
      line += where.fileName;
      line += '"';
    }
    line += ')';
  }
  line += '\n';
  return line;
}

[[noreturn]] void finish(int status) {
  openFiles::closeAll();
  endProcess(status);
}

}  // namespace

HostedRun::HostedRun(int errors) {
  hostedErrors = errors;
  ending = false;
}

HostedRun::~HostedRun() { hostedErrors = -1; }

bool runIsEnding() { return ending; }

Locus locusOf(const OutputFile& file, SourcePlace place) {
  return Locus{place, file.unit(), file.name()};
}

Locus locusOf(const LineInput& file, SourcePlace place) {
  return Locus{place, file.unit(), file.name(), file.onFailure()};
}

void normalEnd() {
  // A console that cannot take its last records is a write failure like any
  // other; it is the one output still open at a normal end.
  openFiles::flushAll();
  ending = true;
  finish(0);
}

void plainStop() { normalEnd(); }

void stopWithMessage(std::string_view text) {
  std::string line = "STOP ";
  line += text;
  line += '\n';
  writeError(line);
  // A run that stops before analysing anything has failed: a script must not
  // read it as a success.
  openFiles::flushAll();
  ending = true;
  finish(2);
}

void fatalReport(const Locus& where, std::string_view condition) {
  if (where.onFailure == OnFailure::throwError) {
    std::string message(where.fileName);
    message += message.empty() ? "" : ": ";
    message += condition;
    throw CommandError(message);
  }
  if (ending) endProcess(2);
  ending = true;
  writeError(locusLine(where));
  writeError("No call traceback is available.\n");
  openFiles::closeAll();
  std::string last = "Run-time error: ";
  last += condition;
  last += '\n';
  writeError(last);
  endProcess(2);
}

}  // namespace probe
