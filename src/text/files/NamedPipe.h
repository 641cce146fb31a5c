#pragma once

#include <filesystem>

namespace probe {

// A named pipe (FIFO) through which one child streams to another that
// takes a file name, removed when done with. Until `letGo()` this process
// holds a reading end of its own, so that the writer can open the pipe
// before the reader has and is never stuck opening it; once let go, a
// writer whose reader has stopped gets SIGPIPE as on any pipe.
class NamedPipe {
 public:
  // Throws CommandError naming the pipe when it cannot be made.
  explicit NamedPipe(std::filesystem::path path);
  ~NamedPipe();
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void letGo();

 private:
  std::filesystem::path path_;
  int keeper_ = -1;
};

}  // namespace probe
