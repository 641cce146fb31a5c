#include "log/ReadAhead.h"

#include <system_error>

#include "text/files/RunEnd.h"

namespace probe {

bool ReadAhead::readReference(PositionSample& sample) {
  if (!reader_.readReference(sample)) {
    ended_ = true;
    return false;
  }
  if (reader_.isRegularFile()) {
    ahead_ = true;
    reader_.keepReadFailures();
    chunks_ = std::make_unique<Chunk[]>(chunkCount);
    // An ending in the middle of the run closes the log: the reading stops first.
    stopFirstWhenEnding([this] { stop(); });
    try {
      worker_ = std::thread([this] { produce(); });
    } catch (const std::system_error&) {
      // No second thread to be had: this one reads.
      ahead_ = false;
      stopFirstWhenEnding(nullptr);
    }
  }
  return true;
}

bool ReadAhead::nextFromChunk(PositionSample& sample) {
  if (ended_) return false;
  if (!ahead_) {
    if (reader_.next(sample)) return true;
    ended_ = true;
    if (reader_.readHasFailed()) reader_.reportReadFailure();
    return false;
  }
  for (;;) {
    if (current_ != nullptr) {
      const bool last = current_->last;
      current_ = nullptr;
      index_ = count_ = 0;
      consumed_.fetch_add(1, std::memory_order_release);
      consumed_.notify_one();
      if (last) {
        ended_ = true;
        stop();
        // The run ends at this sample, as the read in this thread would
        // have ended it.
        if (reader_.readHasFailed()) reader_.reportReadFailure();
        return false;
      }
    }
    const std::uint32_t taken = consumed_.load(std::memory_order_relaxed);
    produced_.wait(taken, std::memory_order_acquire);
    current_ = &chunks_[taken % chunkCount];
    count_ = current_->count;
    if (count_ > 0) {
      sample = PositionSample::derive(current_->records[index_++]);
      return true;
    }
  }
}

void ReadAhead::produce() {
  std::uint32_t filled = 0;
  for (;;) {
    // Wait for a free chunk.
    for (;;) {
      if (stopping_.load()) return;
      const std::uint32_t freed = consumed_.load(std::memory_order_acquire);
      if (filled - freed < chunkCount) break;
      consumed_.wait(freed, std::memory_order_acquire);
    }
    Chunk& chunk = chunks_[filled % chunkCount];
    std::size_t n = 0;
    bool more = true;
    while (n < chunkSize && (more = reader_.nextRecord(chunk.records[n]))) ++n;
    chunk.count = n;
    chunk.last = !more;
    produced_.store(++filled, std::memory_order_release);
    produced_.notify_one();
    if (!more) return;
  }
}

void ReadAhead::stop() {
  ended_ = true;
  current_ = nullptr;
  index_ = count_ = 0;
  if (!worker_.joinable()) return;
  stopping_.store(true);
  // Wakes the worker if it waits for a free chunk.
  consumed_.fetch_add(1);
  consumed_.notify_one();
  worker_.join();
  stopFirstWhenEnding(nullptr);
}

}  // namespace probe
