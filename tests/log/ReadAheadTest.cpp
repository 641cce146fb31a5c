#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "log/PositionLogReader.h"
#include "log/ReadAhead.h"
#include "support/FailingInput.h"
#include "support/Logs.h"
#include "support/TempDir.h"
#include "text/reading/FreeFormReader.h"

namespace probe {
namespace {

using testing::failingAfter;
using testing::logHeader;
using testing::record;
using testing::TempDir;
using testing::writeFile;

// A log of `count` records, over several chunks of the reading ahead (20000
// fill more than its whole ring), across midnight, with unreadable and short
// records among them and a last line without line end.
std::string longLog(int count) {
  std::string log = logHeader();
  double t = 86400.0 - 100.0;
  for (int i = 0; i < count; ++i) {
    t += 0.048;
    const double el = 30.0 + (i / 500 % 2) * 1.5;
    log += record(std::fmod(t, 86400.0), 225.0, el, 225.0 + 1e-5 * (i % 7), el - 1e-5 * (i % 5));
    if (i % 1000 == 17) log += "garbage record\n";
    if (i % 1000 == 517) log += "12:00:00 1 2\n";
  }
  log += "00:10:00.000 225 30 0 0 225 30";
  return log;
}

// Every record of a log, read by the plain reader or through a reading ahead.
struct Records {
  std::vector<PositionRecord> records;
  RecordRead after = RecordRead::record;  // what ended them
};

Records readRecords(int fd, bool ahead) {
  LineInput input(fd, 11, "position.dat", true);
  for (int header = 0; header < 2; ++header) EXPECT_TRUE(FreeFormReader::skipRecord(input).isOk());
  PositionRecordReader reader(input);
  Records read;
  read.records.resize(1);
  EXPECT_EQ(reader.readReference(read.records[0]), RecordRead::record);
  std::unique_ptr<ReadAhead> readAhead;
  if (ahead) {
    readAhead = std::make_unique<ReadAhead>(reader);
    EXPECT_TRUE(readAhead->started());
  }
  PositionRecord r;
  for (;;) {
    if (ahead) {
      const PositionRecord* next = readAhead->next();
      if (next == nullptr) {
        read.after = readAhead->ended();
        // The end stays the end.
        EXPECT_EQ(readAhead->next(), nullptr);
        break;
      }
      read.records.push_back(*next);
    } else {
      if ((read.after = reader.next(r)) != RecordRead::record) break;
      read.records.push_back(r);
    }
  }
  return read;
}

int openLog(const std::string& path) { return ::open(path.c_str(), O_RDONLY); }

bool sameBits(const PositionRecord& a, const PositionRecord& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void expectSame(const Records& got, const Records& expected) {
  EXPECT_EQ(got.after, expected.after);
  ASSERT_EQ(got.records.size(), expected.records.size());
  for (std::size_t k = 0; k < got.records.size(); ++k) {
    ASSERT_TRUE(sameBits(got.records[k], expected.records[k])) << "record " << k;
  }
}

TEST(ReadAhead, GivesTheReadersRecordsBitForBit) {
  TempDir dir;
  writeFile(dir.file("position.dat"), longLog(20000));
  const Records expected = readRecords(openLog(dir.file("position.dat")), false);
  ASSERT_EQ(expected.records.size(), 20001u);  // the reference, 19999 records and the last line
  EXPECT_EQ(expected.after, RecordRead::end);
  expectSame(readRecords(openLog(dir.file("position.dat")), true), expected);
}

// A refused read of the log comes after the records before it, as in the
// reader's own thread: the run ends at the same sample.
TEST(ReadAhead, HandsOnARefusedReadAfterTheRecordsBeforeIt) {
  const std::string log = longLog(5000).substr(0, 200000);
  const Records expected = readRecords(failingAfter(log), false);
  EXPECT_EQ(expected.after, RecordRead::refused);
  EXPECT_GT(expected.records.size(), 1000u);
  expectSame(readRecords(failingAfter(log), true), expected);
}

// A line longer than the line input's block is a record only once its end
// is read: a refusal before it leaves the records before the line.
TEST(ReadAhead, LongLineWhoseEndIsRefusedIsNoRecord) {
  const std::string log = logHeader() + record(43200.0, 180, 45, 180, 45) +
                          "12:00:01.000 180 45 0 0 180 45 " +
                          std::string(LineInput::blockSize, 'y');
  for (const bool ahead : {false, true}) {
    const Records read = readRecords(failingAfter(log), ahead);
    EXPECT_EQ(read.after, RecordRead::refused);
    EXPECT_EQ(read.records.size(), 1u);
  }
}

TEST(ReadAhead, StopsInTheMiddleOfALongLog) {
  TempDir dir;
  writeFile(dir.file("position.dat"), longLog(20000));
  PositionLogReader reader;
  reader.open(dir.file("position.dat"));
  PositionSample s;
  ASSERT_TRUE(reader.readReference(s));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(reader.next(s));
  reader.close();  // joins the second thread, which waits for a free chunk
}

// A pipe is read in the analysis's own thread: a reading ahead would wait for
// records the run may never use, and the stop with it.
TEST(ReadAhead, ReadsAPipeOnlyAsFarAsTheAnalysisAsks) {
  TempDir dir;
  const std::string fifo = dir.file("position.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> stopped{false};
  std::atomic<bool> gaveUp{false};
  // The logger writes eleven records and keeps the pipe open.
  std::thread logger([&] {
    std::ofstream out(fifo);
    out << logHeader();
    for (int i = 0; i <= 10; ++i) out << record(36000.0 + i, 225.0, 30.0, 225.0, 30.0);
    out.flush();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!stopped && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    gaveUp = !stopped;
  });
  {
    PositionLogReader reader;
    reader.open(fifo);
    PositionSample s;
    ASSERT_TRUE(reader.readReference(s));
    for (int i = 1; i <= 10; ++i) {
      ASSERT_TRUE(reader.next(s));
      EXPECT_EQ(s.timeOfDay, 36000.0 + i);
    }
    reader.close();
  }
  stopped = true;
  logger.join();
  EXPECT_FALSE(gaveUp) << "the stop waited for the logger";
}

}  // namespace
}  // namespace probe
