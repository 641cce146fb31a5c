#include "text/files/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/files/OpenFiles.h"
#include "text/files/RunEnd.h"
#include "text/files/WriteAll.h"

namespace probe {
namespace {

constexpr std::size_t blockSize = 16384;

}  // namespace

OutputFile::OutputFile(int fd, int unit, std::string name, Access access, Conduct conduct)
    : fd_(fd),
      unit_(unit),
      name_(std::move(name)),
      access_(access),
      conduct_(conduct),
      buffer_(new char[blockSize]),
      capacity_(blockSize) {
  openFiles::add(*this);
}

// A file is closed on purpose, with its buffer written out; one that is
// merely dropped gives back its descriptor.
OutputFile::~OutputFile() {
  openFiles::remove(*this);
  if (fd_ >= 0 && !conduct_.console) ::close(fd_);
}

void OutputFile::startRecord() {
  if (access_ == Access::readOnly) {
    fatalReport(locusOf(*this), "Cannot write to file opened for READ");
  }
  inRecord_ = true;
  recordStart_ = used_;
}

char* OutputFile::reserve(std::size_t count) {
  if (!inRecord_) startRecord();
  if (used_ + count > capacity_) {
    // The finished records go out as one block; the record being composed
    // moves to the front of the buffer, which grows only for a huge record.
    if (recordStart_ > 0) {
      writeOut(buffer_.get(), recordStart_);
      std::memmove(buffer_.get(), buffer_.get() + recordStart_, used_ - recordStart_);
      used_ -= recordStart_;
      recordStart_ = 0;
    }
    if (used_ + count > capacity_) grow(used_ + count);
  }
  return buffer_.get() + used_;
}

void OutputFile::grow(std::size_t needed) {
  std::size_t bigger = capacity_;
  while (bigger < needed) bigger *= 2;
  std::unique_ptr<char[]> larger(new char[bigger]);
  std::memcpy(larger.get(), buffer_.get(), used_);
  buffer_ = std::move(larger);
  capacity_ = bigger;
}

void OutputFile::append(std::string_view text) {
  if (text.empty()) return;
  char* out = reserve(text.size());
  std::memcpy(out, text.data(), text.size());
  used_ += text.size();
}

void OutputFile::endRecord(bool lineEnd) {
  if (!inRecord_) startRecord();
  if (lineEnd) append('\n');
  inRecord_ = false;
  recordStart_ = used_;
  if (conduct_.immediate) flush();
}

void OutputFile::flush() {
  if (fd_ < 0 || used_ == 0) return;
  const std::size_t size = inRecord_ ? recordStart_ : used_;
  if (size == 0) return;
  writeOut(buffer_.get(), size);
  std::memmove(buffer_.get(), buffer_.get() + size, used_ - size);
  used_ -= size;
  recordStart_ = 0;
}

void OutputFile::writeOut(const char* data, std::size_t size) {
  std::string_view rest(data, size);
  const bool whole = writeAll(fd_, rest);
  written_ += static_cast<long long>(size - rest.size());
  if (!whole) {
    if (runIsEnding()) return;
    fatalReport(locusOf(*this), std::strerror(errno));
  }
  // The first block written cuts whatever the file held beyond it.
  if (conduct_.cutOldContent && !truncated_) {
    truncated_ = true;
    if (::ftruncate(fd_, written_) != 0 && !runIsEnding()) {
      fatalReport(locusOf(*this), std::strerror(errno));
    }
  }
}

void OutputFile::close() {
  if (fd_ < 0) return;
  flush();
  if (conduct_.console) return;  // the console stays open for the whole run
  openFiles::remove(*this);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR && !runIsEnding()) {
    fatalReport(locusOf(*this), std::strerror(errno));
  }
}

}  // namespace probe
