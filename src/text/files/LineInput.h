#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "text/files/SourcePlace.h"

namespace probe {

// An input file or the console input, read in large blocks and handed out
// line by line. A line ends at LF; a CR right before the LF goes with it; a
// last line without LF is still a line.
class LineInput {
 public:
  LineInput(int fd, int unit, std::string name, bool readable);
  ~LineInput();
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;

  int unit() const { return unit_; }
  const std::string& name() const { return name_; }
  int descriptor() const { return fd_; }

  // What a call of nextLine found.
  enum class Next : unsigned char {
    line,     // a line
    end,      // the end of the input
    refused,  // the system refused a read: the input ends there, and
              // reportFailure ends the run with the read failure
  };

  // The next line without its line end, valid until the next call.
  // `readAhead` characters after the line may be read too (they belong to no
  // line, and hold anything), so that a scanner can look at a line in whole
  // blocks without checking where it ends.
  [[nodiscard]] Next nextLine(std::string_view& line);
  // The same for a reader with no branch for a refused read: false at the
  // end of the input; a refused read ends the run with the read failure.
  bool takeLine(std::string_view& line) {
    const Next next = nextLine(line);
    if (next == Next::refused) reportFailure();
    return next == Next::line;
  }
  static constexpr std::size_t readAhead = 64;
  // Whether the line last handed out was a last line without LF.
  bool lastLineUnterminated() const { return unterminated_; }
  // Ends the run with the read failure that ended the input. The failure is
  // handed back rather than reported where it happens, so that the input can
  // be read in any thread and the run ended from the one that owns the files.
  [[noreturn]] void reportFailure() const;

  void close();
  bool isOpen() const { return fd_ >= 0; }

 private:
  void fill();
  void fail(std::string_view condition, SourcePlace place = SourcePlace::current());

  int fd_;
  int unit_;
  std::string name_;
  bool readable_;
  bool atEnd_ = false;
  bool unterminated_ = false;
  bool failed_ = false;
  SourcePlace failurePlace_;
  std::string failure_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t begin_ = 0;  // first character not yet handed out
  std::size_t end_ = 0;    // end of the characters read
};

}  // namespace probe
