#include "text/files/FollowedFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "text/files/CommandError.h"

namespace probe {
namespace {

constexpr std::size_t blockSize = 1 << 16;

}  // namespace

FollowedFile::FollowedFile(std::string path, std::chrono::milliseconds interval)
    : path_(std::move(path)), interval_(interval), buffer_(blockSize) {
  notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (notify_ >= 0) {
    const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    // Whatever happens in the folder wakes the follower, which then looks;
    // without the watch it looks after each interval.
    if (::inotify_add_watch(
            notify_, folder.c_str(),
            IN_MODIFY | IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_CLOSE_WRITE | IN_ATTRIB) < 0) {
      ::close(notify_);
      notify_ = -1;
    }
  }
}

FollowedFile::~FollowedFile() {
  close();
  if (notify_ >= 0) ::close(notify_);
}

bool FollowedFile::open() {
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    // Not there yet is worth the wait; a file that cannot be read is not.
    if (errno == ENOENT) return false;
    throw CommandError(path_ + ": " + std::strerror(errno));
  }
  struct stat s {};
  if (::fstat(fd_, &s) != 0 || S_ISDIR(s.st_mode)) {
    const int reason = S_ISDIR(s.st_mode) ? EISDIR : errno;
    close();
    throw CommandError(path_ + ": " + std::strerror(reason));
  }
  device_ = s.st_dev;
  inode_ = s.st_ino;
  read_ = 0;
  held_ = handed_ = 0;
  return true;
}

void FollowedFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  held_ = handed_ = 0;
  read_ = 0;
}

// Truncated below what was read, or another file under the name. A name
// that is gone for the moment is no change yet: the writer may be about to
// put a new file in its place, and then the inode tells.
bool FollowedFile::changedUnder() const {
  struct stat own {};
  if (::fstat(fd_, &own) == 0 && own.st_size < read_) return true;
  struct stat named {};
  if (::stat(path_.c_str(), &named) != 0) return false;
  return named.st_dev != device_ || named.st_ino != inode_;
}

void FollowedFile::sleep(std::chrono::milliseconds wait) {
  if (wait.count() <= 0) return;
  const int timeout = static_cast<int>(std::min(wait, interval_).count());
  if (notify_ < 0) {
    ::poll(nullptr, 0, timeout);
    return;
  }
  pollfd p{notify_, POLLIN, 0};
  if (::poll(&p, 1, timeout) > 0) {
    char events[4096];
    while (::read(notify_, events, sizeof events) > 0) {
    }
  }
}

FollowedFile::Next FollowedFile::next(std::string_view& text, std::chrono::milliseconds wait) {
  // What was handed out last time goes; the start of a line stays.
  if (handed_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + handed_, held_ - handed_);
    held_ -= handed_;
    handed_ = 0;
  }
  if (fd_ < 0 && !open()) {
    sleep(wait);
    return Next::nothing;
  }
  bool slept = false;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data() + held_, buffer_.size() - held_);
    if (n > 0) {
      held_ += static_cast<std::size_t>(n);
      read_ += n;
      const std::string_view held(buffer_.data(), held_);
      const std::size_t lastEnd = held.rfind('\n');
      if (lastEnd != std::string_view::npos) {
        handed_ = lastEnd + 1;
      } else if (held_ == buffer_.size()) {
        handed_ = held_;  // a block of a line longer than the buffer
      } else {
        continue;  // the line's end may follow at once
      }
      text = held.substr(0, handed_);
      return Next::text;
    }
    if (n == 0 && changedUnder()) {
      close();
      return Next::startOver;
    }
    if (slept) break;
    sleep(wait);
    slept = true;
  }
  return Next::nothing;
}

}  // namespace probe
