#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

#include "log/PositionRecordReader.h"

namespace probe {

// The records of a position log, read in a second thread while the analysis
// and the writers work on the ones before: on a machine with two cores a run
// then costs the larger of the two halves instead of their sum. The records
// come out exactly as the reader hands them, in the same order, and the end
// of the log (or a refused read) comes after the last of them.
//
// Memory is a fixed ring of chunks of records, whatever the log's length.
class ReadAhead {
 public:
  // Starts the second thread on the reader's next record. When no thread can
  // be had, started() is false and nothing has been read.
  explicit ReadAhead(PositionRecordReader& reader);
  ~ReadAhead() { stop(); }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  bool started() const { return worker_.joinable(); }

  // The next record, valid until the next call; null at the end of the
  // records, with `ended()` telling how they ended.
  const PositionRecord* next() {
    if (index_ < count_) return &current_->records[index_++];
    return nextFromChunk();
  }
  RecordRead ended() const { return ended_; }
  // Stops the reading; the records not taken are dropped.
  void stop();

 private:
  // The two threads' own fields, the counters they share and the chunks
  // stand on cache lines of their own: a line written by one thread for
  // every record and read by the other would pass between the cores every time.
  static constexpr std::size_t cacheLine = 64;
  static constexpr std::size_t chunkSize = 2048;
  static constexpr std::uint32_t chunkCount = 4;
  struct alignas(cacheLine) Chunk {
    std::array<PositionRecord, chunkSize> records;
    std::size_t count = 0;
    RecordRead after = RecordRead::record;  // end or refused: the records end with this chunk
  };

  const PositionRecord* nextFromChunk();
  void produce();

  // The reading thread's.
  alignas(cacheLine) PositionRecordReader& reader_;
  std::unique_ptr<Chunk[]> chunks_;
  std::thread worker_;
  // Chunks filled and chunks given back, counted since the start; they wrap
  // together, so only their difference counts.
  alignas(cacheLine) std::atomic<std::uint32_t> produced_{0};
  alignas(cacheLine) std::atomic<std::uint32_t> consumed_{0};
  std::atomic<bool> stopping_{false};
  // The taking thread's.
  alignas(cacheLine) const Chunk* current_ = nullptr;
  std::size_t index_ = 0;
  std::size_t count_ = 0;
  RecordRead ended_ = RecordRead::record;  // end or refused once the last chunk was taken
};

}  // namespace probe
