// A position log line as the reader takes it: its time stamp normalised,
// blanks appended, then two integers and seven reals read from it. Blanks
// and tabs separate values alike, so the same record with tabs must read
// the same. A line that the reader takes as plain, straight from the line,
// must read the same values as the long way. A line too long to hold is read
// from its digest, which must read as the whole line: here every value of
// more than a few characters is digested, and the line comes in short pieces.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "ReadUnderTest.h"
#include "log/LongRecordDigest.h"
#include "log/RecordShape.h"
#include "log/StampCleaning.h"
#include "text/reading/FreeFormReader.h"

using namespace probe;

namespace {

const std::vector<ReadItem::Kind> recordKinds{
    ReadItem::Kind::integer, ReadItem::Kind::integer, ReadItem::Kind::real,
    ReadItem::Kind::real,    ReadItem::Kind::real,    ReadItem::Kind::real,
    ReadItem::Kind::real,    ReadItem::Kind::real,    ReadItem::Kind::real};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  std::string record = "left over from an earlier record";
  clean(line, record);
  const bool dated = line.size() > 10 && line[10] == 'T';
  const std::size_t removed = line.size() - record.size();
  FUZZ_CHECK(dated ? (removed == 11 || removed == 12) : removed == 0,
             "clean removed %zu characters", removed);
  if (record.size() > 2) FUZZ_CHECK(record[2] == ' ', "separator 1 kept");
  if (record.size() > 5) FUZZ_CHECK(record[5] == ' ', "separator 2 kept");

  // As the log reader hands it on: with blanks after it, room for the
  // reader's quick path.
  record.append(24, ' ');
  fuzzing::ReadUnderTest read(recordKinds);
  const ReadOutcome outcome = read.read(record);
  read.checkConsistency(outcome);
  read.checkPlainValues(record, outcome);

  // Tabs take the reader's general path, blanks mostly the quick one.
  std::string tabbed = record;
  std::replace(tabbed.begin(), tabbed.end(), ' ', '\t');
  fuzzing::ReadUnderTest again(recordKinds);
  const ReadOutcome second = again.read(tabbed);
  FUZZ_CHECK(second.status == outcome.status && second.item == outcome.item &&
                 second.reason == outcome.reason,
             "tabs read differently from blanks");
  FUZZ_CHECK(again.sameAs(read), "tabs gave other values than blanks");

  // Cleaning the stamp alone, then the rest as it is, is cleaning the line.
  if (line.size() >= stampExtent) {
    std::string stamp;
    clean(line.substr(0, stampExtent), stamp);
    stamp += line.substr(stampExtent);
    FUZZ_CHECK(stamp + std::string(24, ' ') == record, "the stamp cleaned alone differs");
  }

  LongRecordDigest digest(size % 5);
  digest.start();
  const std::size_t piece = 1 + size % 29;
  for (std::size_t at = 0; at < line.size() && !digest.complete(); at += piece) {
    digest.add(line.substr(at, piece));
  }
  std::string digestRecord(digest.record());
  digestRecord.append(24, ' ');
  fuzzing::ReadUnderTest digested(recordKinds);
  const ReadOutcome third = digested.read(digestRecord);
  FUZZ_CHECK(third.status == outcome.status && third.item == outcome.item,
             "the digest |%s| read differently", digestRecord.c_str());
  FUZZ_CHECK(digested.sameAs(read), "the digest gave other values");

  // Straight from the line, as the line input hands it on: digits after it
  // belong to no line and must not count.
  std::string buffer(line);
  buffer.append(RecordShape::readAhead, '7');
  const std::string_view view(buffer.data(), line.size());
  RecordShape shape;
  if (shape.take(view)) {
    FUZZ_CHECK(shape.fits(view), "a plain line does not fit its own shape");
    RecordValues plain, slow;
    shape.read(view, plain);
    std::array<ReadItem, 9> items{ReadItem::integer(slow.hours), ReadItem::integer(slow.minutes),
                                  ReadItem::real(slow.reals[0]), ReadItem::real(slow.reals[1]),
                                  ReadItem::real(slow.reals[2]), ReadItem::real(slow.reals[3]),
                                  ReadItem::real(slow.reals[4]), ReadItem::real(slow.reals[5]),
                                  ReadItem::real(slow.reals[6])};
    FUZZ_CHECK(FreeFormReader::readValues(record, items).isOk(),
               "a plain line does not read the long way");
    FUZZ_CHECK(plain.hours == slow.hours && plain.minutes == slow.minutes,
               "plain time %d:%d, long way %d:%d", plain.hours, plain.minutes, slow.hours,
               slow.minutes);
    for (std::size_t k = 0; k < plain.reals.size(); ++k) {
      FUZZ_CHECK(std::bit_cast<std::uint64_t>(plain.reals[k]) ==
                     std::bit_cast<std::uint64_t>(slow.reals[k]),
                 "real %zu: plain %a, long way %a", k, plain.reals[k], slow.reals[k]);
    }
  }
  return 0;
}
