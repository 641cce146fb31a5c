#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "log/LongRecordDigest.h"
#include "log/StampCleaning.h"
#include "text/reading/ListRead.h"
#include "text/reading/RandomRecords.h"

// A log line too long to be held is read from its digest: the nine values
// must come out as from the whole line, cleaned and read as the log reader
// reads a line it holds.

namespace probe {
namespace {

using testing::readList;
using Kind = ReadItem::Kind;

const std::vector<Kind> recordKinds{Kind::integer, Kind::integer, Kind::real,
                                    Kind::real,    Kind::real,    Kind::real,
                                    Kind::real,    Kind::real,    Kind::real};

// As the log reader reads a record: blanks after it.
testing::ListRead readRecord(std::string record) {
  record.append(24, ' ');
  return readList(record, recordKinds);
}

testing::ListRead readWhole(std::string_view line) {
  std::string record;
  clean(line, record);
  return readRecord(record);
}

testing::ListRead readDigest(std::string_view line, std::size_t valueLength,
                             std::size_t pieceLength) {
  LongRecordDigest digest(valueLength);
  digest.start();
  for (std::size_t at = 0; at < line.size() && !digest.complete(); at += pieceLength) {
    digest.add(line.substr(at, pieceLength));
  }
  return readRecord(std::string(digest.record()));
}

// In pieces of every length up to past the stamp, so that the stamp is cut
// everywhere, and whole; every value digested, or only the long ones.
void expectReadsAlike(std::string_view line) {
  const testing::ListRead expected = readWhole(line);
  for (const std::size_t valueLength : {std::size_t{0}, ListDigest::defaultValueLength}) {
    for (std::size_t piece = 1; piece <= stampExtent + 2; ++piece) {
      ASSERT_EQ(readDigest(line, valueLength, piece), expected)
          << "line |" << line.substr(0, 200) << "| (" << line.size() << " characters), values over "
          << valueLength << " digested, pieces of " << piece;
    }
    ASSERT_EQ(readDigest(line, valueLength, line.size() + 1), expected) << line.substr(0, 200);
  }
}

TEST(LongRecordDigest, StampsAreCleanedAsInAWholeLine) {
  const std::string tail = " 100.0 45.0 0 0 100.0 45.0" + std::string(5000, ' ') + "x";
  const std::string lines[] = {
      "2026-03-14T12:00:03.2164" + tail,
      "2026-03-14T12:00:03.216Z" + tail,
      "2026-03-14T12:00:03.216" + tail,
      "2026-03-14T12:00:03.2" + tail,
      "2026-03-01T12:00:01" + tail,
      "2026-03-01T12:00:01\t180.0 45.0 1 2 3 4 5",
      "12:00:03.264" + tail,
      "23-59-58.5,1,2,3,4,5,6,7",
      "2026-03-14T12:00",
      "12:3",
      "",
      "2026-03-14T12:00:03.21640000000000000000000001 1 2 3 4 5 6",
      "2026-03-14X12:00:03.2164" + tail,
      "2026-03-14T1:00:03.21643" + tail,
      "12:00:03.264 5*1" + std::string(200000, '0') + " 2 3",
  };
  for (const std::string& line : lines) expectReadsAlike(line);
}

TEST(LongRecordDigest, RandomLinesReadAsWhole) {
  std::mt19937_64 random(20261217);
  const char* const stamps[] = {"2026-03-14T12:00:03.2164 ",
                                "2026-03-14T12:00:03.216 ",
                                "12:00:03.264 ",
                                "12:00:0",
                                "2026-03-14T",
                                ""};
  for (int i = 0; i < 1500; ++i) {
    std::string line = stamps[i % std::size(stamps)];
    line += testing::randomRecord(random);
    expectReadsAlike(line);
  }
}

}  // namespace
}  // namespace probe
