#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "text/files/RunEnd.h"
#include "text/files/SourcePlace.h"

namespace probe {

// An input file or the console input, read in large blocks and handed out
// line by line. A line ends at LF; a CR right before the LF goes with it; a
// last line without LF is still a line.
//
// Memory stays that of one block whatever the length of a line: a line
// longer than a block is handed out in pieces of at most a block, the first
// by nextLine and the others by nextPiece.
class LineInput {
 public:
  LineInput(int fd, int unit, std::string name, bool readable,
            OnFailure onFailure = OnFailure::endRun);
  ~LineInput();
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;

  int unit() const { return unit_; }
  const std::string& name() const { return name_; }
  int descriptor() const { return fd_; }
  OnFailure onFailure() const { return onFailure_; }

  // What a call of nextLine or nextPiece found.
  enum class Next : unsigned char {
    line,     // a line
    end,      // the end of the input
    refused,  // the system refused a read: the input ends there, and
              // reportFailure ends the run with the read failure
  };

  // The next line without its line end, valid until the next call.
  // `readAhead` characters after the line may be read too (they belong to no
  // line, and hold anything), so that a scanner can look at a line in whole
  // blocks without checking where it ends. Of a line longer than a block
  // this is the first piece, and lineCut() tells so. The pieces of the line
  // before that were not taken with nextPiece are skipped first.
  [[nodiscard]] Next nextLine(std::string_view& line);
  // The same for a reader with no branch for a refused read: false at the
  // end of the input; a refused read ends the run with the read failure.
  bool takeLine(std::string_view& line) { return taken(nextLine(line)); }
  static constexpr std::size_t readAhead = 64;
  // Characters read at a time; large blocks keep the system calls few on
  // logs of millions of lines. No piece of a line is longer.
  static constexpr std::size_t blockSize = 1 << 17;

  // Whether the line handed out goes on in pieces not yet taken.
  bool lineCut() const { return cut_; }
  // The next piece of a cut line, valid until the next call and with the
  // same read-ahead as a line. The last piece ends at the line end (which
  // it does not hold) and leaves lineCut() false; it may be empty. `line`
  // or `refused`, never `end`: a line that the input ends is a last line.
  [[nodiscard]] Next nextPiece(std::string_view& piece);
  // The same with no branch for a refused read.
  void takePiece(std::string_view& piece) { taken(nextPiece(piece)); }

  // Whether the line last handed out whole (its last piece, for a cut line)
  // was a last line without LF.
  bool lastLineUnterminated() const { return unterminated_; }
  // Ends the run with the read failure that ended the input. The failure is
  // handed back rather than reported where it happens, so that the input can
  // be read in any thread and the run ended from the one that owns the files.
  [[noreturn]] void reportFailure() const;

  void close();
  bool isOpen() const { return fd_ >= 0; }

 private:
  Next take(std::string_view& text);
  bool taken(Next next) {
    if (next == Next::refused) reportFailure();
    return next == Next::line;
  }
  void fill();
  void fail(std::string_view condition, SourcePlace place = SourcePlace::current());

  int fd_;
  int unit_;
  std::string name_;
  bool readable_;
  OnFailure onFailure_;
  bool atEnd_ = false;
  bool unterminated_ = false;
  bool cut_ = false;  // the text handed out last is a piece that the line goes on after
  bool failed_ = false;
  SourcePlace failurePlace_;
  std::string failure_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;  // first character not yet handed out
  std::size_t end_ = 0;    // end of the characters read
};

}  // namespace probe
