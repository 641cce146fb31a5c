/*
 * Opens the log, reads the reference record and then supplies samples, through a read-ahead or
 * directly in the calling thread. The order of calls matters: open() creates the record reader
 * that readReference() uses, and the read-ahead is set up after the reference, whose time later
 * records are carried past.
 */
#include "log/PositionLogReader.h"

#include <sys/stat.h>

#include "text/files/Files.h"
#include "text/reading/FreeFormReader.h"

namespace probe {
namespace {

constexpr int logUnit = 11;  // named in the locus line of a fatal report

bool isRegularFile(const LineInput& input) {
  struct stat st {};
  return fstat(input.descriptor(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

PositionLogReader::PositionLogReader() = default;

// The reading ahead, declared last, stops before the log closes.
PositionLogReader::~PositionLogReader() = default;

void PositionLogReader::open(std::string_view inputFile) {
  log_ = openForReading(inputFile, logUnit);
  for (int header = 0; header < 2; ++header) {
    endUnlessRead(FreeFormReader::skipRecord(*log_), locusOf(*log_));
  }
  records_ = std::make_unique<PositionRecordReader>(*log_);
}

bool PositionLogReader::taken(RecordRead read) {
  if (read == RecordRead::refused) log_->reportFailure();
  return read == RecordRead::record;
}

bool PositionLogReader::readReference(PositionSample& sample) {
  if (!taken(records_->readReference(sample))) return false;
  if (isRegularFile(*log_)) {
    ahead_ = std::make_unique<ReadAhead>(*records_);
    // With ahead_ null again, next() reads in this thread instead.
    if (!ahead_->started()) ahead_.reset();
  }
  return true;
}

bool PositionLogReader::nextInThisThread(PositionSample& sample) {
  PositionRecord record;
  if (!taken(records_->next(record))) return false;
  sample = PositionSample::derive(record);
  return true;
}

void PositionLogReader::close() {
  // The read-ahead works on records_, which reads from the log, so it must go before the log
  // closes.
  ahead_.reset();
  if (log_) log_->close();
}

}  // namespace probe
