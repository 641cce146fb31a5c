#pragma once

#include <memory>
#include <string_view>

#include "log/PositionRecordReader.h"
#include "log/ReadAhead.h"
#include "log/SampleSource.h"
#include "text/files/LineInput.h"

namespace probe {

// Turns the position log into samples, one record at a time: skips the two
// header lines, reads each record (PositionRecordReader) and derives its
// pointing offsets. A log that is a regular file is read ahead in a second
// thread (ReadAhead) once the reference record is read; a pipe or a terminal
// is read in this thread, as reading it ahead would take input that the run
// may never use. A refused read of the log ends the run, from this thread,
// at the sample where it happened.
class PositionLogReader final : public SampleSource {
 public:
  PositionLogReader();
  ~PositionLogReader() override;
  PositionLogReader(const PositionLogReader&) = delete;
  PositionLogReader& operator=(const PositionLogReader&) = delete;

  // Opens the log for reading and skips its two header lines; a log shorter
  // than that ends the run with the end-of-file report.
  void open(std::string_view inputFile);
  bool isOpen() const { return log_ != nullptr; }

  bool readReference(PositionSample& sample) override;
  bool next(PositionSample& sample) override {
    if (ahead_) {
      if (const PositionRecord* record = ahead_->next()) {
        sample = PositionSample::derive(*record);
        return true;
      }
      return taken(ahead_->ended());
    }
    return nextInThisThread(sample);
  }
  // Stops reading and closes the log.
  void close();

 private:
  // Hands on a record, or ends the run with a refused read.
  bool taken(RecordRead read);
  bool nextInThisThread(PositionSample& sample);

  std::unique_ptr<LineInput> log_;
  std::unique_ptr<PositionRecordReader> records_;
  std::unique_ptr<ReadAhead> ahead_;  // null: read in this thread
};

}  // namespace probe
