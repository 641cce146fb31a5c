#include "kit/program/LogFeed.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kit/unpack/UnpackedStream.h"
#include "text/files/CommandError.h"
#include "text/files/WriteAll.h"
#include "text/process/Interruption.h"

namespace probe {
namespace {

constexpr std::size_t pieceSize = 1 << 16;

}  // namespace

LogFeed::LogFeed(const std::filesystem::path& log, Compression compression)
    : stream_(std::make_unique<UnpackedStream>(log, compression)) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    throw CommandError(std::string("a pipe for the log: ") + std::strerror(errno));
  }
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  const EndingSignalsHeld held;
  thread_ = std::thread([this] { feed(); });
}

LogFeed::~LogFeed() { finish(); }

void LogFeed::closeReadEnd() {
  if (readEnd_ >= 0) ::close(readEnd_);
  readEnd_ = -1;
}

void LogFeed::feed() {
  std::vector<char> piece(pieceSize);
  bool reading = true;
  while (reading) {
    const std::size_t count = stream_->read(piece.data(), piece.size());
    if (count == 0) {
      ending_ = stream_->ending();
      break;
    }
    std::string_view rest(piece.data(), count);
    // The reader has stopped reading (a switch limit): the rest of the log
    // is of no use, and leaving it unread is no failure.
    reading = writeAll(writeEnd_, rest);
  }
  ::close(writeEnd_);
  writeEnd_ = -1;
}

UnpackEnding LogFeed::finish() {
  // Nothing can be waiting to read from this process's end any more.
  closeReadEnd();
  if (thread_.joinable()) thread_.join();
  return ending_;
}

}  // namespace probe
