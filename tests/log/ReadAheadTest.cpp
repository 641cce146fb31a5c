#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "log/ReadAhead.h"
#include "support/Logs.h"
#include "support/TempDir.h"

namespace probe {
namespace {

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

std::vector<PositionSample> samplesFrom(SampleSource& source) {
  std::vector<PositionSample> samples(1);
  if (!source.readReference(samples[0])) return {};
  PositionSample s;
  while (source.next(s)) samples.push_back(s);
  return samples;
}

bool sameBits(const PositionSample& a, const PositionSample& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ReadAhead, GivesTheReadersSamplesBitForBit) {
  TempDir dir;
  writeFile(dir.file("position.dat"), longLog(5000));
  PositionLogReader direct;
  direct.open(dir.file("position.dat"));
  const std::vector<PositionSample> expected = samplesFrom(direct);
  direct.close();

  PositionLogReader reader;
  reader.open(dir.file("position.dat"));
  ReadAhead ahead(reader);
  const std::vector<PositionSample> samples = samplesFrom(ahead);
  PositionSample more;
  EXPECT_FALSE(ahead.next(more));
  reader.close();

  ASSERT_EQ(samples.size(), 5001u);  // the reference, 4999 records and the last line
  ASSERT_EQ(samples.size(), expected.size());
  for (std::size_t k = 0; k < samples.size(); ++k) {
    ASSERT_TRUE(sameBits(samples[k], expected[k])) << "sample " << k;
  }
}

TEST(ReadAhead, StopsInTheMiddleOfALongLog) {
  TempDir dir;
  writeFile(dir.file("position.dat"), longLog(20000));
  PositionLogReader reader;
  reader.open(dir.file("position.dat"));
  ReadAhead ahead(reader);
  PositionSample s;
  ASSERT_TRUE(ahead.readReference(s));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(ahead.next(s));
  ahead.stop();
  EXPECT_FALSE(ahead.next(s));
  reader.close();
}

TEST(ReadAhead, ReadsAPipeOnlyAsFarAsTheAnalysisAsks) {
  TempDir dir;
  const std::string fifo = dir.file("position.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> stopped{false};
  std::atomic<bool> gaveUp{false};
  // The logger writes eleven records and keeps the pipe open: a reading
  // ahead would wait for more, and the stop with it.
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
  PositionLogReader reader;
  reader.open(fifo);
  {
    ReadAhead ahead(reader);
    PositionSample s;
    ASSERT_TRUE(ahead.readReference(s));
    for (int i = 1; i <= 10; ++i) {
      ASSERT_TRUE(ahead.next(s));
      EXPECT_EQ(s.timeOfDay, 36000.0 + i);
    }
    ahead.stop();
  }
  stopped = true;
  logger.join();
  EXPECT_FALSE(gaveUp) << "the stop waited for the logger";
  reader.close();
}

}  // namespace
}  // namespace probe
