#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/LineInput.h"

namespace probe {
namespace {

// A log of 65536 lines as the example generator writes them, in a temporary
// file that stays in the page cache.
const std::string& logFile() {
  static const std::string name = [] {
    char path[] = "/tmp/line_input_benchXXXXXX";
    const int fd = ::mkstemp(path);
    std::string text;
    char line[128];
    for (int i = 0; i < 65536; ++i) {
      const int ms = i * 48;
      const int n = std::snprintf(
          line, sizeof line, "2024-03-14T%02d:%02d:%06.3f  %.6f  %.6f  0.028622  0  %.6f  %.6f\n",
          ms / 3600000 % 24, ms / 60000 % 60, ms % 60000 / 1000.0, 225.0 + i * 1e-6,
          30.0 + i * 3e-7, 224.99996 + i * 1e-6, 29.99993 + i * 3e-7);
      text.append(line, static_cast<std::size_t>(n));
    }
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
    ::close(fd);
    return std::string(path);
  }();
  return name;
}

// Every line of the file, handed out one by one; the counter gives the time
// per line, the block reads included.
void BM_LogLines(benchmark::State& state) {
  const std::string& name = logFile();
  std::size_t lines = 0;
  for (auto _ : state) {
    LineInput input(::open(name.c_str(), O_RDONLY), 99, name, true);
    std::string_view line;
    while (input.nextLine(line)) {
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
