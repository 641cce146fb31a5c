// The in-process reader of compressed logs against the real commands: for
// good and damaged files of every kind, the reader gives exactly the bytes
// that `gzip -dc`, `xz -dc`, `zstd -dc` and `bzip2 -dc` write, and ends badly
// exactly when the command ends with a status other than 0 (with the same
// status). Each case is built from a log the command itself compressed.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kit/unpack/UnpackedStream.h"
#include "support/TempDir.h"
#include "text/process/ChildProcess.h"

namespace probe {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// A position log's worth of lines, the same every time.
std::string exampleLog(std::size_t lines) {
  std::mt19937 random(2024);
  std::uniform_real_distribution<double> offset(-0.002, 0.002);
  std::string log = "Position log\nTime cmdAz cmdEl actAz actEl\n";
  char line[128];
  for (std::size_t i = 0; i < lines; ++i) {
    const double az = 225.0 + (i / 250 % 2) * 1.5;
    std::snprintf(line, sizeof line, "2024-03-14T12:%02zu:%06.3f %11.6f %10.6f %11.6f %10.6f\n",
                  i / 1250 % 60, i * 0.048 - 60.0 * static_cast<double>(i / 1250), az, 30.0,
                  az + offset(random), 30.0 + offset(random));
    log += line;
  }
  return log;
}

struct Outcome {
  std::string bytes;
  int status = 0;
};

// What the command writes on standard output when it reads the file on its
// standard input, as the batch runs it, and its exit status.
Outcome commandOn(const std::string& command, const std::string& file, const TempDir& dir) {
  const std::string out = dir.file("command.out");
  ChildProcess child({.arguments = {command, "-dc"}, .streams = {file, out, "/dev/null"}});
  Outcome outcome;
  outcome.status = child.wait();
  outcome.bytes = readFile(out);
  return outcome;
}

Outcome readerOn(const std::string& file, Compression compression, std::size_t piece,
                 std::string* reason = nullptr) {
  UnpackedStream stream(file, compression);
  Outcome outcome;
  std::vector<char> buffer(piece);
  while (const std::size_t got = stream.read(buffer.data(), buffer.size())) {
    outcome.bytes.append(buffer.data(), got);
  }
  outcome.status = stream.ending().status;
  if (reason != nullptr) *reason = stream.ending().reason;
  EXPECT_EQ(stream.read(buffer.data(), buffer.size()), 0u) << "a stream that ended stays ended";
  return outcome;
}

std::string packed(const std::string& command, const std::string& plain, const TempDir& dir) {
  const std::string in = dir.file("plain.log");
  const std::string out = dir.file("packed");
  writeFile(in, plain);
  ChildProcess child({.arguments = {command, "-c"}, .streams = {in, out, "/dev/null"}});
  EXPECT_EQ(child.wait(), 0) << command;
  return readFile(out);
}

std::string flipped(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
  return bytes;
}

struct Kind {
  std::string command;
  Compression compression;
  std::string other;  // a file of another kind, to follow this one
};

struct Case {
  std::string name;
  std::function<std::string(const std::string& good, const std::string& other)> make;
  bool cutsDeflateData = false;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"empty", [](auto&, auto&) { return std::string(); }},
      {"not compressed", [](auto&, auto&) { return exampleLog(50); }},
      {"one zero byte", [](auto&, auto&) { return std::string(1, '\0'); }},
      {"truncated to 1 byte", [](auto& g, auto&) { return g.substr(0, 1); }},
      {"truncated to 5 bytes", [](auto& g, auto&) { return g.substr(0, 5); }},
      {"truncated to 12 bytes", [](auto& g, auto&) { return g.substr(0, 12); }},
      {"truncated at a third", [](auto& g, auto&) { return g.substr(0, g.size() / 3); }, true},
      {"truncated at two thirds", [](auto& g, auto&) { return g.substr(0, 2 * g.size() / 3); },
       true},
      {"last byte missing", [](auto& g, auto&) { return g.substr(0, g.size() - 1); }},
      {"last 4 bytes missing", [](auto& g, auto&) { return g.substr(0, g.size() - 4); }},
      {"last 8 bytes missing", [](auto& g, auto&) { return g.substr(0, g.size() - 8); }},
      {"byte flipped in the data", [](auto& g, auto&) { return flipped(g, g.size() / 2); }},
      {"byte flipped near the start", [](auto& g, auto&) { return flipped(g, 40); }},
      {"last byte flipped", [](auto& g, auto&) { return flipped(g, g.size() - 1); }},
      {"byte 5 from the end flipped", [](auto& g, auto&) { return flipped(g, g.size() - 5); }},
      {"byte 8 from the end flipped", [](auto& g, auto&) { return flipped(g, g.size() - 8); }},
      {"whole", [](auto& g, auto&) { return g; }},
      {"three concatenated", [](auto& g, auto&) { return g + g + g; }},
      {"second one truncated", [](auto& g, auto&) { return g + g.substr(0, 100); }},
      {"trailing garbage", [](auto& g, auto&) { return g + "not a compressed member"; }},
      {"one byte of trailing garbage", [](auto& g, auto&) { return g + "x"; }},
      {"one zero byte after", [](auto& g, auto&) { return g + std::string(1, '\0'); }},
      {"4 zero bytes after", [](auto& g, auto&) { return g + std::string(4, '\0'); }},
      {"7 zero bytes after", [](auto& g, auto&) { return g + std::string(7, '\0'); }},
      {"1000 zero bytes after", [](auto& g, auto&) { return g + std::string(1000, '\0'); }},
      {"zero bytes then garbage", [](auto& g, auto&) { return g + std::string(4, '\0') + "xyz"; }},
      {"another format after", [](auto& g, auto& o) { return g + o; }},
      {"another format first", [](auto& g, auto& o) { return o + g; }},
  };
  return table;
}

class UnpackedStreamTest : public ::testing::TestWithParam<Kind> {};

TEST_P(UnpackedStreamTest, GivesWhatTheCommandWritesAndFailsWhenItFails) {
  const Kind& kind = GetParam();
  TempDir dir;
  const std::string log = exampleLog(20000);  // about 1.3 MB: several blocks of every kind
  const std::string good = packed(kind.command, log, dir);
  const std::string other = packed(kind.other, exampleLog(100), dir);
  const std::string file = dir.file("case");
  // Pieces of every size read alike: one byte, an odd size, a large block.
  const std::size_t pieces[] = {1, 4093, 1 << 20};
  std::size_t turn = 0;
  for (const Case& c : cases()) {
    writeFile(file, c.make(good, other));
    const Outcome expected = commandOn(kind.command, file, dir);
    std::string reason;
    const Outcome got = readerOn(file, kind.compression, pieces[turn++ % 3], &reason);
    EXPECT_EQ(got.status, expected.status) << kind.command << ", " << c.name << ": " << reason;
    if (kind.compression == Compression::gzip && c.cutsDeflateData) {
      // The one known difference: where a gzip file is cut inside its
      // deflate data, gzip decodes the last code or two with less look-ahead
      // than ISA-L, so the reader may give a byte or two fewer.
      EXPECT_TRUE(expected.bytes.starts_with(got.bytes)) << c.name;
      EXPECT_LE(expected.bytes.size() - got.bytes.size(), 2u) << c.name;
      continue;
    }
    EXPECT_EQ(got.bytes.size(), expected.bytes.size()) << kind.command << ", " << c.name;
    EXPECT_TRUE(got.bytes == expected.bytes) << kind.command << ", " << c.name;
    // A failure always says why, in one line.
    if (got.status != 0) {
      EXPECT_FALSE(reason.empty()) << kind.command << ", " << c.name;
    }
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
  }
  // The whole log comes back as it was.
  writeFile(file, good);
  const Outcome whole = readerOn(file, kind.compression, 1 << 16);
  EXPECT_EQ(whole.status, 0);
  EXPECT_TRUE(whole.bytes == log);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UnpackedStreamTest,
                         ::testing::Values(Kind{"gzip", Compression::gzip, "xz"},
                                           Kind{"xz", Compression::xz, "gzip"},
                                           Kind{"zstd", Compression::zstd, "xz"},
                                           Kind{"bzip2", Compression::bzip2, "gzip"}),
                         [](const auto& info) { return info.param.command; });

TEST(UnpackedStream, ReasonsArePlain) {
  TempDir dir;
  const std::string file = dir.file("case");
  const std::string good = packed("gzip", exampleLog(1000), dir);
  const struct {
    std::string bytes;
    int status;
    std::string reason;
  } expected[] = {
      {"", 1, "unexpected end of file"},
      {"plain text\n", 1, "not in gzip format"},
      {good.substr(0, good.size() / 2), 1, "unexpected end of file"},
      {flipped(good, good.size() - 6), 1, "invalid compressed data--crc error"},
      {good + "garbage", 2, "decompression OK, trailing garbage ignored"},
      {good + good, 0, ""},
  };
  for (const auto& e : expected) {
    writeFile(file, e.bytes);
    std::string reason;
    EXPECT_EQ(readerOn(file, Compression::gzip, 1 << 16, &reason).status, e.status) << e.reason;
    EXPECT_EQ(reason, e.reason);
  }
}

TEST(UnpackedStream, PlainFileAsItIs) {
  TempDir dir;
  const std::string file = dir.file("plain");
  const std::string log = exampleLog(5000);
  writeFile(file, log);
  const Outcome got = readerOn(file, Compression::none, 777);
  EXPECT_EQ(got.status, 0);
  EXPECT_TRUE(got.bytes == log);
}

TEST(UnpackedStream, MissingFileIsRefused) {
  EXPECT_THROW(UnpackedStream("/nonexistent/log.gz", Compression::gzip), std::exception);
}

// A gigabyte of zeros, packed into a few hundred kilobytes, streams through
// in memory that does not grow with it.
TEST(UnpackedStream, BombStreamsInFixedMemory) {
  TempDir dir;
  const std::size_t block = std::size_t{1} << 24;
  const std::size_t blocks = 64;
  for (const Kind& kind : {Kind{"gzip", Compression::gzip, ""}, Kind{"zstd", Compression::zstd, ""},
                           Kind{"xz", Compression::xz, ""}}) {
    // 16 MiB of zeros packed by the command, 64 times over: concatenated
    // members are one file to each command, and the test stays quick.
    const std::string once = packed(kind.command, std::string(block, '\0'), dir);
    std::string bomb;
    for (std::size_t i = 0; i < blocks; ++i) bomb += once;
    const std::string file = dir.file("bomb");
    writeFile(file, bomb);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    UnpackedStream stream(file, kind.compression);
    std::vector<char> buffer(1 << 16);
    std::size_t total = 0;
    bool zeros = true;
    while (const std::size_t got = stream.read(buffer.data(), buffer.size())) {
      total += got;
      zeros = zeros && buffer[0] == 0 && buffer[got - 1] == 0;
    }
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(stream.ending().status, 0) << kind.command;
    EXPECT_EQ(total, block * blocks) << kind.command;
    EXPECT_TRUE(zeros);
    // The largest resident size grows by far less than the gigabyte.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << kind.command << " (KiB)";
  }
}

}  // namespace
}  // namespace probe
