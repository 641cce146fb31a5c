#include "log/PositionRecordReader.h"

#include <array>
#include <cstdint>

#include "log/CarryPastMidnight.h"
#include "log/StampCleaning.h"
#include "text/reading/FreeFormReader.h"

namespace probe {
namespace {

enum Place { seconds, commandedAz, commandedEl, unused1, unused2, actualAz, actualEl };

constexpr std::size_t recordPadding = 24;

static_assert(RecordShape::readAhead <= LineInput::readAhead,
              "the line input must allow the plain reading");

}  // namespace

RecordRead PositionRecordReader::readRecord() {
  std::string_view line;
  LineInput::Next next;
  while ((next = log_.nextLine(line)) == LineInput::Next::line) {
    if (keepStart_) referenceStart_.assign(line.substr(0, referenceStartLength));
    if (log_.lineCut()) {
      // A line longer than the line input's block comes in pieces; its record
      // is made as they pass, and read once the line has ended.
      if (!digestCutLine(line)) return RecordRead::refused;
      record_.assign(longRecord_->record());
    } else if (shape_.fits(line) || shape_.take(line)) {
      // A plain line, as nearly all are, is read straight from the line input.
      shape_.read(line, values_);
      return RecordRead::record;
    } else {
      clean(line, record_);
    }
    // Trailing blanks change nothing in a read from a text field, and they let
    // the last values of a record take the reader's fast path too.
    record_.append(recordPadding, ' ');
    std::array<ReadItem, LongRecordDigest::values> items{
        ReadItem::integer(values_.hours),           ReadItem::integer(values_.minutes),
        ReadItem::real(values_.reals[seconds]),     ReadItem::real(values_.reals[commandedAz]),
        ReadItem::real(values_.reals[commandedEl]), ReadItem::real(values_.reals[unused1]),
        ReadItem::real(values_.reals[unused2]),     ReadItem::real(values_.reals[actualAz]),
        ReadItem::real(values_.reals[actualEl])};
    // A record that cannot be read, or that ends before its ninth value, is
    // passed over; the places it did fill keep their new values.
    if (FreeFormReader::readValues(record_, items).isOk()) return RecordRead::record;
  }
  return next == LineInput::Next::end ? RecordRead::end : RecordRead::refused;
}

// False when a read of the line's rest was refused: the line is then no line.
bool PositionRecordReader::digestCutLine(std::string_view firstPiece) {
  if (!longRecord_) longRecord_ = std::make_unique<LongRecordDigest>();
  longRecord_->start();
  longRecord_->add(firstPiece);
  std::string_view piece;
  while (log_.lineCut()) {
    if (log_.nextPiece(piece) == LineInput::Next::refused) return false;
    if (!longRecord_->complete()) longRecord_->add(piece);
  }
  return true;
}

// Hours and minutes form an exact whole number of seconds before the
// seconds are added.
double PositionRecordReader::timeOfDay() const {
  const std::int64_t whole =
      std::int64_t{values_.hours} * 3600 + std::int64_t{values_.minutes} * 60;
  return static_cast<double>(whole) + values_.reals[seconds];
}

RecordRead PositionRecordReader::readReference(PositionRecord& record) {
  keepStart_ = true;
  const RecordRead read = readRecord();
  keepStart_ = false;
  if (read != RecordRead::record) return read;
  referenceTime_ = timeOfDay();
  record.timeOfDay = referenceTime_;
  record.commandedAz = values_.reals[commandedAz];
  record.commandedEl = values_.reals[commandedEl];
  return read;
}

RecordRead PositionRecordReader::next(PositionRecord& record) {
  const RecordRead read = readRecord();
  if (read != RecordRead::record) return read;
  record = {carryPastMidnight(timeOfDay(), referenceTime_), values_.reals[commandedAz],
            values_.reals[commandedEl], values_.reals[actualAz], values_.reals[actualEl]};
  return read;
}

}  // namespace probe
