/*
 * Collects text in a 64 KiB buffer and writes it to a newly created file; the destructor only
 * closes the descriptor, so the last text arrives only if the caller ends with flush or close.
 */
#include "text/files/NewTextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/files/CommandError.h"
#include "text/files/WriteAll.h"

namespace probe {
namespace {

constexpr std::size_t bufferSize = 1 << 16;

[[noreturn]] void fail(const std::string& name) {
  throw CommandError("cannot write " + name + ": " + std::strerror(errno));
}

}  // namespace

NewTextFile::NewTextFile(std::string name) : name_(std::move(name)) {
  fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) fail(name_);
  buffer_.reserve(bufferSize);
}

NewTextFile::~NewTextFile() {
  if (fd_ >= 0) ::close(fd_);
}

NewTextFile& NewTextFile::operator<<(std::string_view text) {
  // Text longer than the buffer still goes in whole: the buffer is emptied first, then grows past
  // bufferSize.
  if (buffer_.size() + text.size() > bufferSize) flush();
  buffer_ += text;
  return *this;
}

void NewTextFile::append(const std::string& file) {
  // Earlier text goes out first, as the buffer then serves as the read block.
  flush();
  const int from = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) throw CommandError("cannot read " + file + ": " + std::strerror(errno));
  buffer_.resize(bufferSize);
  for (;;) {
    const ssize_t n = ::read(from, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int reason = errno;
      ::close(from);
      // What the buffer holds here is no text of this file, and the next flush would write it.
      buffer_.clear();
      errno = reason;
      if (n < 0) throw CommandError("cannot read " + file + ": " + std::strerror(errno));
      return;
    }
    buffer_.resize(static_cast<std::size_t>(n));
    flush();
    buffer_.resize(bufferSize);
  }
}

void NewTextFile::flush() {
  std::string_view rest = buffer_;
  if (!writeAll(fd_, rest)) fail(name_);
  buffer_.clear();
}

void NewTextFile::close() {
  if (fd_ < 0) return;
  flush();
  const int fd = fd_;
  // Cleared before the close, so that the destructor does not close the number again when fail
  // throws.
  fd_ = -1;
  if (::close(fd) != 0) fail(name_);
}

}  // namespace probe
