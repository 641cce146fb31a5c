#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <string>
#include <vector>

#include "output/PlotLine.h"
#include "text/files/OutputFile.h"
#include "text/writing/FixedFormat.h"
#include "text/writing/LayoutFormatter.h"
#include "text/writing/LayoutRecord.h"

namespace probe {
namespace {

// Samples as the plot data file gets them: a time of day in seconds and
// pointing offsets of a few arcseconds.
struct Sample {
  double time, az, el, total;
};

std::vector<Sample> samples() {
  std::vector<Sample> out;
  for (int i = 0; i < 1024; ++i) {
    const double t = 43210.352 + 0.048 * i;
    const double az = 2.5 * ((i * 7919) % 1000 - 500) / 500.0 + 1e-6 * i;
    const double el = -1.75 * ((i * 104729) % 997 - 498) / 498.0;
    out.push_back({t, az, el, az * az + el * el});
  }
  return out;
}

constexpr const char* label = "0.6 arcsec rms test for 2 seconds";

// One plot data line composed into a buffer that is reused, as the output
// file's buffer is.
void BM_PlotLine(benchmark::State& state) {
  const Layout layout = Layout::parse(plotLine::layout);
  const std::vector<Sample> data = samples();
  char buffer[256];
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = data[i++ & 1023];
    const std::initializer_list<LayoutItem> items = {s.time, s.az, s.el, s.total, label};
    bool lineEnd = true;
    char* end = composeLayoutRecord(buffer, layout, items.begin(), items.size(), lineEnd);
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlotLine);

// The plot data line as the program writes it: composed straight from its
// fields' formatters.
void BM_PlotLineDirect(benchmark::State& state) {
  const std::vector<Sample> data = samples();
  char buffer[256];
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = data[i++ & 1023];
    char* end = plotLine::compose(buffer, s.time, s.az, s.el, s.total, label);
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlotLineDirect);

// The same line through the string interface, bound and all.
void BM_PlotLineIntoString(benchmark::State& state) {
  const Layout layout = Layout::parse(plotLine::layout);
  const std::vector<Sample> data = samples();
  std::string record;
  record.reserve(256);
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = data[i++ & 1023];
    benchmark::DoNotOptimize(
        LayoutFormatter::format(record, layout, {s.time, s.az, s.el, s.total, label}));
    benchmark::DoNotOptimize(record.data());
  }
}
BENCHMARK(BM_PlotLineIntoString);

// The whole way of a plot data line into an output file's buffer, bound,
// reserve, line end and the 16384-byte blocks to /dev/null included.
void BM_PlotLineToFile(benchmark::State& state) {
  const Layout layout = Layout::parse(plotLine::layout);
  const std::vector<Sample> data = samples();
  OutputFile file(::open("/dev/null", O_WRONLY), 33, "/dev/null", OutputFile::Access::writeOnly,
                  {});
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = data[i++ & 1023];
    LayoutFormatter::write(file, layout, {s.time, s.az, s.el, s.total, label});
  }
  file.close();
}
BENCHMARK(BM_PlotLineToFile);

void BM_FixedField(benchmark::State& state) {
  const std::vector<Sample> data = samples();
  char buffer[16];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatFixed(buffer, data[i++ & 1023].az, 12, 5));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FixedField);

}  // namespace
}  // namespace probe
