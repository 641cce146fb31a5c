#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "kit/unpack/Compression.h"
#include "kit/unpack/UnpackEnding.h"

namespace probe {

class UnpackedStream;

// A log's bytes, unpacked in this process (UnpackedStream), written into a
// pipe by a thread of its own: whoever reads the pipe's reading end reads
// the log as its decompressor's command would have written it, in fixed
// memory. A reader that stops early ends the feed, which is no failure.
class LogFeed {
 public:
  // Opens the log (throws CommandError when it cannot be read) and starts
  // the thread, which the ending signals do not reach.
  LogFeed(const std::filesystem::path& log, Compression compression);
  // Closes this process's reading end and waits for the thread.
  ~LogFeed();
  LogFeed(const LogFeed&) = delete;
  LogFeed& operator=(const LogFeed&) = delete;

  // The pipe's reading end: "/dev/fd/N" names it to an opener in this
  // process, and a child can inherit it.
  int readEnd() const { return readEnd_; }
  // Closes this process's reading end: once the reader has its own, the
  // thread then learns as soon as the reader stops reading.
  void closeReadEnd();
  // Waits for the feed to end and tells how the log's unpacking ended.
  UnpackEnding finish();

 private:
  void feed();

  std::unique_ptr<UnpackedStream> stream_;
  int readEnd_ = -1;
  int writeEnd_ = -1;
  std::thread thread_;
  UnpackEnding ending_;
};

}  // namespace probe
