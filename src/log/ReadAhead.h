#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

#include "analysis/SampleSource.h"
#include "log/PositionLogReader.h"

namespace probe {

// The records of a position log, read in a second thread while the analysis
// and the writers work on the ones before (the offsets are derived here, which
// keeps the two threads' shares of the work near even): on a machine with two
// cores a run then costs the larger of the two halves instead of their sum.
// The analysis sees the very samples, in the same order, that the reader
// would have handed it, and a refused read of the log ends the run at the
// same sample as it would have, from the main thread. A log that is not a
// regular file (a pipe, a terminal) is read in the main thread as usual:
// reading it ahead would take input that the run may never use.
//
// Memory is a fixed ring of chunks of samples, whatever the log's length.
class ReadAhead : public SampleSource {
 public:
  explicit ReadAhead(PositionLogReader& reader) : reader_(reader) {}
  ~ReadAhead() override { stop(); }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Reads the reference record in this thread; the reading ahead starts
  // after it.
  bool readReference(PositionSample& sample) override;
  bool next(PositionSample& sample) override {
    if (index_ < count_) {
      sample = PositionSample::derive(current_->records[index_++]);
      return true;
    }
    return nextFromChunk(sample);
  }
  // Stops the reading ahead; the samples not taken are dropped.
  void stop();

 private:
  static constexpr std::size_t chunkSize = 2048;
  static constexpr std::uint32_t chunkCount = 4;
  struct Chunk {
    std::array<PositionRecord, chunkSize> records;
    std::size_t count = 0;
    bool last = false;  // the samples end with this chunk
  };

  bool nextFromChunk(PositionSample& sample);
  void produce();

  PositionLogReader& reader_;
  bool ahead_ = false;  // whether a second thread reads
  bool ended_ = false;  // no more samples
  std::unique_ptr<Chunk[]> chunks_;
  // Chunks filled and chunks given back, counted since the start; they wrap
  // together, so only their difference counts.
  std::atomic<std::uint32_t> produced_{0};
  std::atomic<std::uint32_t> consumed_{0};
  std::atomic<bool> stopping_{false};
  std::thread worker_;
  const Chunk* current_ = nullptr;
  std::size_t index_ = 0;
  std::size_t count_ = 0;
};

}  // namespace probe
