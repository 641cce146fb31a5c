#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ExampleLines.h"
#include "text/files/LineInput.h"

namespace probe {
namespace {

// A log of 65536 lines as the example generator writes them, in a temporary
// file that stays in the page cache while the benchmarks run and goes after.
struct TemporaryLog {
  std::string name;
  TemporaryLog() {
    char path[] = "/tmp/line_input_benchXXXXXX";
    const int fd = ::mkstemp(path);
    const std::string text = bench::exampleLogLines(65536, 0, 1e-6, 3e-7);
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
    ::close(fd);
    name = path;
  }
  ~TemporaryLog() { ::unlink(name.c_str()); }
};

const std::string& logFile() {
  static const TemporaryLog log;
  return log.name;
}

// Every line of the file, handed out one by one; the counter gives the time
// per line, the block reads included.
void BM_LogLines(benchmark::State& state) {
  const std::string& name = logFile();
  std::size_t lines = 0;
  for (auto _ : state) {
    LineInput input(::open(name.c_str(), O_RDONLY), 99, name, true);
    std::string_view line;
    while (input.nextLine(line) == LineInput::Next::line) {
      benchmark::DoNotOptimize(line.data());
      ++lines;
    }
    input.close();
  }
  state.counters["per line"] = benchmark::Counter(
      static_cast<double>(lines), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LogLines);

}  // namespace
}  // namespace probe
