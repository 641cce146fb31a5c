#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "analysis/SampleSource.h"
#include "log/RecordShape.h"
#include "log/RecordValues.h"
#include "text/files/LineInput.h"

namespace probe {

// Turns the position log into samples, one record at a time: skips the two
// header lines, normalises each record's time stamp, reads its nine values,
// passes over records that cannot be read, carries times past midnight
// relative to the first readable record and derives the pointing offsets.
class PositionLogReader : public SampleSource {
 public:
  // Opens the log for reading and skips its two header lines; a log shorter
  // than that ends the run with the end-of-file report.
  void open(std::string_view inputFile);
  bool isOpen() const { return log_ != nullptr; }

  bool readReference(PositionSample& sample) override;
  bool next(PositionSample& sample) override;
  // The next record's time and positions, without the derived offsets.
  bool nextRecord(PositionRecord& record);
  double referenceTime() const { return referenceTime_; }
  void close();

  // Whether the log is a regular file, which can be read ahead of the
  // analysis without anyone noticing.
  bool isRegularFile() const;
  // For reading in another thread: a refused read of the log ends the samples
  // instead of the run, and the owner of the files reports it afterwards.
  void keepReadFailures() { log_->keepFailures(); }
  bool readHasFailed() const { return log_->hasFailed(); }
  [[noreturn]] void reportReadFailure() const { log_->reportFailure(); }

 private:
  // Reads up to the next readable record; false at the end of the log.
  bool readRecord();
  double timeOfDay() const;

  std::unique_ptr<LineInput> log_;
  // Of the last plain line. The two unused reals are read but never looked
  // at: a plain line's are not even converted (bits 0-2 and 5-6: seconds,
  // commanded az/el, actual az/el).
  RecordShape shape_{0b1100111};
  std::string record_;
  double referenceTime_ = 0;
  // The nine value places keep their values from record to record: a null
  // value or a slash leaves a place as the last record set it.
  RecordValues values_;
};

}  // namespace probe
