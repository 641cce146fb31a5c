#include "watch/live/LiveFile.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/files/CommandError.h"
#include "text/files/WriteAll.h"

namespace probe {

LiveFile::LiveFile(const std::string& live, const std::string& copy,
                   std::chrono::milliseconds interval)
    : file_(live, interval) {
  copy_ = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (copy_ < 0) throw CommandError(copy + ": " + std::strerror(errno));
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    ::close(copy_);
    throw CommandError(std::string("a pipe: ") + std::strerror(errno));
  }
  reader_ = ends[0];
  writer_ = ends[1];
  // The thread waits for room in the pipe with poll(), so that it can give up.
  ::fcntl(writer_, F_SETFL, O_NONBLOCK);
  readerPath_ = "/dev/fd/" + std::to_string(reader_);
  thread_ = std::thread([this] { follow(); });
}

LiveFile::~LiveFile() {
  abandon();
  letGoOfReader();
  if (copy_ >= 0) ::close(copy_);
}

void LiveFile::finish() {
  writerEnded_ = true;
  if (thread_.joinable()) thread_.join();
}

void LiveFile::abandon() {
  abandoned_ = true;
  if (thread_.joinable()) thread_.join();
}

void LiveFile::letGoOfReader() {
  if (reader_ >= 0) ::close(reader_);
  reader_ = -1;
}

// Writes the text whole to the copy and the pipe; false once abandoned or
// once the reader has gone.
bool LiveFile::pass(std::string_view text) {
  // The copy is a convenience: the analysis goes on without it.
  std::string_view copied = text;
  writeAll(copy_, copied);
  while (!abandoned_) {
    if (writeAll(writer_, text)) return true;
    if (errno != EAGAIN) return false;
    pollfd p{writer_, POLLOUT, 0};
    ::poll(&p, 1, 100);
  }
  return false;
}

void LiveFile::follow() {
  const std::chrono::milliseconds wait(100);
  while (!abandoned_) {
    // Once the program has ended, everything it wrote is in the file: what
    // is read until nothing more comes is all.
    const bool last = writerEnded_;
    std::string_view text;
    const FollowedFile::Next next = file_.next(text, last ? std::chrono::milliseconds(0) : wait);
    if (next == FollowedFile::Next::text) {
      if (!pass(text)) break;
    } else if (next == FollowedFile::Next::startOver || last) {
      break;
    }
  }
  ::close(writer_);
  writer_ = -1;
}

}  // namespace probe
