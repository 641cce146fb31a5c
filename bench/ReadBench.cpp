#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "text/FreeFormReader.h"

namespace probe {
namespace {

// A cleaned position record as the log reader hands it on: 128 characters.
std::string record(const char* text) {
  std::string field(text);
  field.resize(128, ' ');
  return field;
}

void readPositionRecord(benchmark::State& state, const char* text) {
  const std::string field = record(text);
  std::int32_t hours = 0, minutes = 0;
  std::array<double, 7> reals{};
  for (auto _ : state) {
    std::array items{ReadItem::integer(hours), ReadItem::integer(minutes), ReadItem::real(reals[0]),
                     ReadItem::real(reals[1]),  ReadItem::real(reals[2]),   ReadItem::real(reals[3]),
                     ReadItem::real(reals[4]),  ReadItem::real(reals[5]),   ReadItem::real(reals[6])};
    benchmark::DoNotOptimize(FreeFormReader::readValues(field, items));
    benchmark::DoNotOptimize(reals);
  }
}

BENCHMARK_CAPTURE(readPositionRecord, typical,
                  "12 00 03.216   123.456789   45.123456   0.000000   0.000000   123.456712   45.123501");
BENCHMARK_CAPTURE(readPositionRecord, fullPrecision,
                  "23 59 58.123 -171.40328791234567 89.99912345678901 -0.00012345678 1234.5678e-3 "
                  "-171.40328791234512 89.99912345678987");
BENCHMARK_CAPTURE(readPositionRecord, exponents,
                  "7 30 1.5e1 1.234567D2 4.5-1 0.0 0.0 1.2345678901234567890123E2 4.5E-1");

}  // namespace
}  // namespace probe

BENCHMARK_MAIN();
