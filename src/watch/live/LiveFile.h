#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "text/files/FollowedFile.h"

namespace probe {

// One file that the live program writes, followed in a thread of its own:
// each complete line is appended to the run folder's copy of the file, kept
// current that way, and passed into a pipe that a reader of the run's files
// opens by readerPath(), where it reads the file as it grows and finds its
// end once the program has ended and every line has passed.
class LiveFile {
 public:
  LiveFile(const std::string& live, const std::string& copy, std::chrono::milliseconds interval);
  // Abandons the file if finish() was not called.
  ~LiveFile();
  LiveFile(const LiveFile&) = delete;
  LiveFile& operator=(const LiveFile&) = delete;

  // The name under which the pipe's reading end can be opened.
  const std::string& readerPath() const { return readerPath_; }
  // The program has ended: passes on what is left, ends the pipe and
  // waits for the thread.
  void finish();
  // Stops at once, whatever is left; the pipe ends.
  void abandon();
  // The same without waiting for the thread, from another thread: the
  // reader has gone.
  void stop() { abandoned_ = true; }
  // The reading end is no longer needed here once the reader has opened it.
  void letGoOfReader();

 private:
  void follow();
  bool pass(std::string_view text);

  FollowedFile file_;
  int copy_ = -1;
  int reader_ = -1;
  int writer_ = -1;
  std::string readerPath_;
  std::atomic<bool> writerEnded_{false};
  std::atomic<bool> abandoned_{false};
  std::thread thread_;
};

}  // namespace probe
