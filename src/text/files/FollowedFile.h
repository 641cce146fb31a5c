#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace probe {

// A file followed by its name while another program writes it, as
// `tail -F` follows one: from its first byte, waiting for it while it does
// not exist, and starting over when it is truncated (shorter than what was
// read) or replaced by another file under the same name (another inode).
// A folder, or a file that cannot be read, is no file to follow: next()
// throws CommandError naming it.
//
// Only complete lines are handed out, never the start of a line whose end
// has not been written yet. Memory stays that of one block: a line longer
// than a block comes in pieces of a block, the last of which ends it.
//
// It waits on inotify, watching the file's folder (so that it sees the file
// made or replaced), and looks again after `interval` in any case, so that
// a file system without inotify is followed too; there is no busy loop.
class FollowedFile {
 public:
  FollowedFile(std::string path, std::chrono::milliseconds interval);
  ~FollowedFile();
  FollowedFile(const FollowedFile&) = delete;
  FollowedFile& operator=(const FollowedFile&) = delete;

  enum class Next : unsigned char {
    text,       // complete lines (or a block of a longer line)
    startOver,  // the file was truncated or replaced: what was read is void
    nothing,    // nothing new within the wait (a signal may have cut it short)
  };

  // The next complete lines with their line ends, valid until the next
  // call; waits at most `wait` for them (zero: only looks).
  Next next(std::string_view& text, std::chrono::milliseconds wait);

  // Whether the file has been opened, and how many of its bytes were read.
  bool opened() const { return fd_ >= 0; }
  off_t bytesRead() const { return read_; }

 private:
  bool open();
  void close();
  bool changedUnder() const;
  void sleep(std::chrono::milliseconds wait);

  std::string path_;
  std::chrono::milliseconds interval_;
  int notify_ = -1;
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  off_t read_ = 0;
  std::vector<char> buffer_;
  std::size_t held_ = 0;    // bytes in the buffer
  std::size_t handed_ = 0;  // of them, handed out at the last call
};

}  // namespace probe
