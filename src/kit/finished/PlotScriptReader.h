#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/files/LineInput.h"

namespace probe {

// The text that gnuplotQuote made safe inside a gnuplot double-quoted string,
// as it was: a backslash before a backslash, a double quote or a backquote
// is dropped, and an octal escape such as "\012" becomes its character. A
// backslash that starts none of these stays as it is.
std::string unquoteGnuplot(std::string_view quoted);

// One switch's block of the run's plot script: what its picture shows.
struct ScriptBlock {
  std::string numberField;  // the switch number as printed: four columns, "****" when wider
  double from = 0;          // the time range shown, s
  double to = 0;
  double settle = 0;       // the settle-time mark
  double stayPutEnd = 0;   // the end of the stay-put check
  double windowStart = 0;  // the RMS window
  double windowEnd = 0;
  std::string inputName;  // the log's name, from the block's title
};

// Reads the run's gnuplot script block by block. Every line of a block is
// checked against what the analysis writes, so that a script of another
// program, or a cut one, is told apart from a finished run's.
class PlotScriptReader {
 public:
  explicit PlotScriptReader(std::string_view name);

  // The next switch's block; nothing once the closing "exit" line is read.
  // Throws CommandError for a script that ends without that line or holds
  // what the analysis does not write.
  std::optional<ScriptBlock> next();

 private:
  std::string_view nextLine();
  [[noreturn]] void notOurs(std::string_view what) const;

  std::unique_ptr<LineInput> file_;
  long line_ = 0;
};

}  // namespace probe
