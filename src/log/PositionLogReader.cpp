#include "log/PositionLogReader.h"

#include <sys/stat.h>

#include <cmath>

#include "log/carryPastMidnight.h"
#include "log/clean.h"
#include "text/files/Files.h"
#include "text/files/LineInput.h"
#include "text/files/RunEnd.h"
#include "text/files/Units.h"
#include "text/reading/FreeFormReader.h"

namespace probe {
namespace {

enum Place { seconds, commandedAz, commandedEl, unused1, unused2, actualAz, actualEl };

constexpr std::size_t recordPadding = 24;

static_assert(RecordShape::readAhead <= LineInput::readAhead,
              "the line input must allow the plain reading");

}  // namespace

void PositionLogReader::open(std::string_view inputFile) {
  log_ = openForReading(inputFile, unit::positionLog);
  for (int header = 0; header < 2; ++header) {
    endUnlessRead(FreeFormReader::skipRecord(*log_), locusOf(*log_));
  }
}

bool PositionLogReader::readRecord() {
  std::string_view line;
  while (log_->nextLine(line)) {
    // A plain line, as nearly all are, is read straight from the line input.
    if (shape_.fits(line) || shape_.take(line)) {
      shape_.read(line, values_);
      return true;
    }
    clean(line, record_);
    // Trailing blanks change nothing in a read from a text field, and they let
    // the last values of a record take the reader's fast path too.
    record_.append(recordPadding, ' ');
    std::array<ReadItem, 9> items{
        ReadItem::integer(values_.hours),           ReadItem::integer(values_.minutes),
        ReadItem::real(values_.reals[seconds]),     ReadItem::real(values_.reals[commandedAz]),
        ReadItem::real(values_.reals[commandedEl]), ReadItem::real(values_.reals[unused1]),
        ReadItem::real(values_.reals[unused2]),     ReadItem::real(values_.reals[actualAz]),
        ReadItem::real(values_.reals[actualEl])};
    // A record that cannot be read, or that ends before its ninth value, is
    // passed over; the places it did fill keep their new values.
    if (FreeFormReader::readValues(record_, items).isOk()) return true;
  }
  return false;
}

// Hours and minutes form an exact whole number of seconds before the
// seconds are added.
double PositionLogReader::timeOfDay() const {
  const std::int64_t whole =
      std::int64_t{values_.hours} * 3600 + std::int64_t{values_.minutes} * 60;
  return static_cast<double>(whole) + values_.reals[seconds];
}

bool PositionLogReader::readReference(PositionSample& sample) {
  if (!readRecord()) return false;
  referenceTime_ = timeOfDay();
  sample.timeOfDay = referenceTime_;
  sample.commandedAz = values_.reals[commandedAz];
  sample.commandedEl = values_.reals[commandedEl];
  return true;
}

bool PositionLogReader::nextRecord(PositionRecord& record) {
  if (!readRecord()) return false;
  record = {carryPastMidnight(timeOfDay(), referenceTime_), values_.reals[commandedAz],
            values_.reals[commandedEl], values_.reals[actualAz], values_.reals[actualEl]};
  return true;
}

bool PositionLogReader::next(PositionSample& sample) {
  PositionRecord record;
  if (!nextRecord(record)) return false;
  sample = PositionSample::derive(record);
  return true;
}

bool PositionLogReader::isRegularFile() const {
  struct stat st {};
  return log_ && fstat(log_->descriptor(), &st) == 0 && S_ISREG(st.st_mode);
}

void PositionLogReader::close() {
  if (log_) log_->close();
}

}  // namespace probe
