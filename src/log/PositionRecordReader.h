#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "log/LongRecordDigest.h"
#include "log/PositionSample.h"
#include "log/RecordShape.h"
#include "log/RecordValues.h"
#include "text/files/LineInput.h"

namespace probe {

// What a read of the next record found.
enum class RecordRead : unsigned char {
  record,   // a record
  end,      // the end of the log
  refused,  // the system refused a read of the log; the log's line input can report it
};

// The records of a position log after its header, one at a time: each line's
// time stamp normalised and its nine values read, unreadable lines passed
// over, times carried past midnight relative to the first readable record.
// Nothing here ends the run, so that the records can be read in any thread.
class PositionRecordReader {
 public:
  explicit PositionRecordReader(LineInput& log) : log_(log) {}

  // The first readable record: its time of day, which becomes the reference
  // time, and its commanded position; the other fields are left alone.
  RecordRead readReference(PositionRecord& record);
  // The next readable record after it.
  RecordRead next(PositionRecord& record);
  // The start of the first readable record's line as the log holds it, up to
  // referenceStartLength characters (its time stamp, with the date of a
  // stamp that has one); empty before it is read.
  const std::string& referenceStart() const { return referenceStart_; }
  static constexpr std::size_t referenceStartLength = 23;

 private:
  RecordRead readRecord();
  bool digestCutLine(std::string_view firstPiece);
  double timeOfDay() const;

  LineInput& log_;
  // Of the last plain line. The two unused reals are read but never looked
  // at: a plain line's are not even converted (bits 0-2 and 5-6: seconds,
  // commanded az/el, actual az/el).
  RecordShape shape_{0b1100111};
  std::string record_;
  // Made for the first line too long to be held, as few logs have one.
  std::unique_ptr<LongRecordDigest> longRecord_;
  double referenceTime_ = 0;
  bool keepStart_ = false;  // while the reference record is looked for
  std::string referenceStart_;
  // The nine value places keep their values from record to record: a null
  // value or a slash leaves a place as the last record set it.
  RecordValues values_;
};

}  // namespace probe
