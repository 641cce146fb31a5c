/*
 * Hands records from a worker thread to the owner through a ring of chunks. The worker fills a
 * chunk and raises produced_; the owner empties it and raises consumed_, which lets the worker use
 * that chunk again. A chunk whose `after` is an end or a refusal is the last, and taking its final
 * record leads to the join.
 */
#include "log/ReadAhead.h"

#include <system_error>

namespace probe {

ReadAhead::ReadAhead(PositionRecordReader& reader)
    : reader_(reader), chunks_(std::make_unique<Chunk[]>(chunkCount)) {
  try {
    worker_ = std::thread([this] { produce(); });
  } catch (const std::system_error&) {
    // No second thread to be had: the owner reads in its own.
  }
}

const PositionRecord* ReadAhead::nextFromChunk() {
  for (;;) {
    if (ended_ != RecordRead::record) return nullptr;
    if (current_ != nullptr) {
      const RecordRead after = current_->after;
      current_ = nullptr;
      index_ = count_ = 0;
      consumed_.fetch_add(1, std::memory_order_release);
      consumed_.notify_one();
      if (after != RecordRead::record) {
        stop();
        // Set after stop(), which has just put a plain end there, so that a refusal is not lost.
        ended_ = after;
        continue;
      }
    }
    const std::uint32_t taken = consumed_.load(std::memory_order_relaxed);
    produced_.wait(taken, std::memory_order_acquire);
    current_ = &chunks_[taken % chunkCount];
    count_ = current_->count;
    if (count_ > 0) return &current_->records[index_++];
  }
}

void ReadAhead::produce() {
  std::uint32_t filled = 0;
  for (;;) {
    // Wait for a free chunk.
    for (;;) {
      if (stopping_.load()) return;
      const std::uint32_t freed = consumed_.load(std::memory_order_acquire);
      // The unsigned difference survives wrapping: filled 2 and freed 4294967294 give 4, a full
      // ring, so the worker waits.
      if (filled - freed < chunkCount) break;
      consumed_.wait(freed, std::memory_order_acquire);
    }
    Chunk& chunk = chunks_[filled % chunkCount];
    std::size_t n = 0;
    RecordRead read = RecordRead::record;
    while (n < chunkSize && (read = reader_.next(chunk.records[n])) == RecordRead::record) ++n;
    chunk.count = n;
    chunk.after = read;
    produced_.store(++filled, std::memory_order_release);
    produced_.notify_one();
    if (read != RecordRead::record) return;
  }
}

void ReadAhead::stop() {
  if (ended_ == RecordRead::record) ended_ = RecordRead::end;
  current_ = nullptr;
  index_ = count_ = 0;
  if (!worker_.joinable()) return;
  // Set before the count is raised: a worker woken by the raise must find it, or it would take the
  // raise for a freed chunk.
  stopping_.store(true);
  // Wakes the worker if it waits for a free chunk.
  consumed_.fetch_add(1);
  consumed_.notify_one();
  worker_.join();
}

}  // namespace probe
