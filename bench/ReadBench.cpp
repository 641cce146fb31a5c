#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ExampleLines.h"
#include "log/RecordShape.h"
#include "text/reading/FreeFormReader.h"

namespace probe {
namespace {

constexpr std::size_t recordWidth = 128;

// A cleaned position record as the log reader hands it on: 128 characters.
std::string record(const char* text) {
  std::string field(text);
  field.resize(recordWidth, ' ');
  return field;
}

// Records like those of a real log, so that the lengths of the numbers vary
// from record to record as they do in a log (and branch prediction cannot
// learn one record by heart). Padded to 128 characters, or as long as the
// line only.
std::vector<std::string> realisticRecords(std::size_t count, bool padded) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> azimuth(-180.0, 360.0), elevation(2.0, 89.0),
      error(-0.002, 0.002);
  std::vector<std::string> records;
  char text[recordWidth + 1];
  for (std::size_t i = 0; i < count; ++i) {
    const double az = azimuth(random), el = elevation(random);
    const int seconds = static_cast<int>(i * 48 % 86400000);
    std::snprintf(text, sizeof text, "%02d %02d %06.3f %12.6f %12.6f %10.6f %10.6f %12.6f %12.6f",
                  seconds / 3600000 % 24, seconds / 60000 % 60, seconds % 60000 / 1000.0, az, el,
                  error(random), 0.0, az + error(random), el + error(random));
    records.push_back(padded ? record(text) : std::string(text));
  }
  return records;
}

void readRecords(benchmark::State& state, const std::vector<std::string>& records) {
  std::int32_t hours = 0, minutes = 0;
  std::array<double, 7> reals{};
  std::size_t next = 0;
  for (auto _ : state) {
    std::array items{
        ReadItem::integer(hours), ReadItem::integer(minutes), ReadItem::real(reals[0]),
        ReadItem::real(reals[1]), ReadItem::real(reals[2]),   ReadItem::real(reals[3]),
        ReadItem::real(reals[4]), ReadItem::real(reals[5]),   ReadItem::real(reals[6])};
    benchmark::DoNotOptimize(FreeFormReader::readValues(records[next], items));
    benchmark::DoNotOptimize(reals);
    next = next + 1 == records.size() ? 0 : next + 1;
  }
}

void readOneRecord(benchmark::State& state, const char* text) {
  readRecords(state, {record(text)});
}

void readLogRecords(benchmark::State& state) {
  static const std::vector<std::string> records = realisticRecords(4096, true);
  readRecords(state, records);
}

// The last values of a record that ends right after them are read by the
// general scanner, which is slower.
void readUnpaddedLogRecords(benchmark::State& state) {
  static const std::vector<std::string> records = realisticRecords(4096, false);
  readRecords(state, records);
}

// Log lines as the log reader gets them from the line input (one after the
// other in one block, the read-ahead after the last), read straight from the
// line with the shape of the line before.
void readPlainLogLines(benchmark::State& state) {
  static const std::string block = [] {
    return bench::exampleLogLines(4096, 43200000, 1.37e-5, 3.1e-6) +
           std::string(RecordShape::readAhead, ' ');
  }();
  static const std::vector<std::string_view> lines = [] {
    std::vector<std::string_view> out;
    for (std::size_t at = 0, lf; (lf = block.find('\n', at)) != std::string::npos; at = lf + 1) {
      out.emplace_back(block.data() + at, lf - at);
    }
    return out;
  }();
  RecordShape shape;
  RecordValues values;
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string_view line = lines[next];
    if (!shape.fits(line) && !shape.take(line)) state.SkipWithError("a line is not plain");
    shape.read(line, values);
    benchmark::DoNotOptimize(values);
    next = next + 1 == lines.size() ? 0 : next + 1;
  }
}

BENCHMARK_CAPTURE(
    readOneRecord, typical,
    "12 00 03.216   123.456789   45.123456   0.000000   0.000000   123.456712   45.123501");
BENCHMARK_CAPTURE(readOneRecord, fullPrecision,
                  "23 59 58.123 -171.40328791234567 89.99912345678901 -0.00012345678 1234.5678e-3 "
                  "-171.40328791234512 89.99912345678987");
BENCHMARK_CAPTURE(readOneRecord, exponents,
                  "7 30 1.5e1 1.234567D2 4.5-1 0.0 0.0 1.2345678901234567890123E2 4.5E-1");
BENCHMARK(readLogRecords);
BENCHMARK(readUnpaddedLogRecords);
BENCHMARK(readPlainLogLines);

}  // namespace
}  // namespace probe
