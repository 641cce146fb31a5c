#include "text/files/LineInput.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/files/OpenFiles.h"
#include "text/files/RunEnd.h"

namespace probe {
namespace {

// Room for a block and the read-ahead after it. Only the characters read and
// the read-ahead after them are ever looked at, and those are always set:
// setting the whole block at once would cost more than reading a small file.
std::unique_ptr<char[]> allocate() {
  std::unique_ptr<char[]> buffer(new char[LineInput::blockSize + LineInput::readAhead]);
  std::memset(buffer.get(), 0, LineInput::readAhead);
  return buffer;
}

// The first LF from p on, before `end`; nullptr when there is none. Lines
// of a log are short and of much the same length: sixteen characters at a
// time from the line's start end the search after as many blocks every
// time, where a general search would branch on the alignment of each line.
// Up to fifteen characters past `end` are read (the read-ahead).
const char* findLineFeed(const char* p, const char* end) {
#if defined(__SSE2__)
  static_assert(LineInput::readAhead >= 16, "a block may reach past the end");
  const __m128i lineFeed = _mm_set1_epi8('\n');
  for (; p < end; p += 16) {
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lineFeed)));
    if (found != 0) {
      const char* lf = p + std::countr_zero(found);
      return lf < end ? lf : nullptr;
    }
  }
  return nullptr;
#else
  return static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
#endif
}

}  // namespace

LineInput::LineInput(int fd, int unit, std::string name, bool readable, OnFailure onFailure)
    : fd_(fd),
      unit_(unit),
      name_(std::move(name)),
      readable_(readable),
      onFailure_(onFailure),
      buffer_(allocate()) {
  openFiles::add(*this);
}

LineInput::~LineInput() { close(); }

LineInput::Next LineInput::nextLine(std::string_view& line) {
  // The rest of a cut line is passed over: its end may still be refused.
  while (cut_) {
    const Next next = nextPiece(line);
    if (next != Next::line) return next;
  }
  return take(line);
}

LineInput::Next LineInput::nextPiece(std::string_view& piece) {
  const Next next = take(piece);
  if (next != Next::end) return next;
  // Right after a piece, the end of the input ends the line.
  piece = std::string_view(buffer_.get() + begin_, 0);
  unterminated_ = true;
  cut_ = false;
  return Next::line;
}

// The text up to the next line end, or a block of it when there is none
// within a block.
LineInput::Next LineInput::take(std::string_view& text) {
  std::size_t searched = begin_;
  for (;;) {
    const char* start = buffer_.get() + begin_;
    const char* lf = findLineFeed(buffer_.get() + searched, buffer_.get() + end_);
    if (lf != nullptr) {
      const char* stop = lf;
      begin_ = static_cast<std::size_t>(stop - buffer_.get()) + 1;
      if (stop > start && stop[-1] == '\r') --stop;
      text = std::string_view(start, static_cast<std::size_t>(stop - start));
      unterminated_ = cut_ = false;
      return Next::line;
    }
    if (atEnd_) {
      // After a refused read the unfinished line is not a line: the read
      // that would have finished it failed.
      if (failed_) return Next::refused;
      if (begin_ == end_) return Next::end;
      text = std::string_view(start, end_ - begin_);
      begin_ = end_;
      unterminated_ = true;
      cut_ = false;
      return Next::line;
    }
    if (end_ - begin_ == blockSize) {
      // A whole block without a line end: handed out as a piece. A CR at its
      // end waits for the next piece, where an LF may take it along.
      std::size_t length = blockSize;
      if (start[length - 1] == '\r') --length;
      text = std::string_view(start, length);
      begin_ += length;
      cut_ = true;
      return Next::line;
    }
    searched = end_ - begin_;
    fill();
  }
}

// Moves the unread rest to the front and reads after it up to a block.
void LineInput::fill() {
  if (fd_ < 0) {
    atEnd_ = true;
    return;
  }
  if (!readable_) return fail("Cannot read from file opened for WRITE");
  std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.get() + end_, blockSize - end_);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
      std::memset(buffer_.get() + end_, 0, readAhead);
      return;
    }
    if (n == 0) {
      atEnd_ = true;
      return;
    }
    if (errno != EINTR) return fail(std::strerror(errno));
  }
}

void LineInput::fail(std::string_view condition, SourcePlace place) {
  failed_ = true;
  failurePlace_ = place;
  failure_ = condition;
  atEnd_ = true;
}

void LineInput::reportFailure() const { fatalReport(locusOf(*this, failurePlace_), failure_); }

void LineInput::close() {
  if (fd_ < 0) return;
  openFiles::remove(*this);
  if (fd_ > 2) ::close(fd_);
  fd_ = -1;
}

}  // namespace probe
