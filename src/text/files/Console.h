#pragma once

#include "text/files/LineInput.h"
#include "text/files/OutputFile.h"

namespace probe {

// The console: standard input (unit 5) and standard output (unit 6), open
// for as long as this object lives: the whole run when the program's entry
// makes it. Output is written record by record on a terminal and buffered
// like a file otherwise. There is one console; whatever prints is handed it.
class Console {
 public:
  // Standard input and output.
  Console();
  // Another pair, for a hosted run: its input, closed with the console, and
  // the file that takes its console output, which stays open.
  Console(int input, int output);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  LineInput& in() { return in_; }
  OutputFile& out() { return out_; }

 private:
  LineInput in_;
  OutputFile out_;
};

}  // namespace probe
