#pragma once

#include <cstdio>
#include <string>

namespace probe::bench {

// `count` log lines as the example generator writes them, 48 ms apart from
// `startMs` after midnight, the positions moving by the given steps per line.
inline std::string exampleLogLines(int count, int startMs, double azStep, double elStep) {
  std::string text;
  char line[160];
  for (int i = 0; i < count; ++i) {
    const int ms = startMs + i * 48;
    const int n = std::snprintf(
        line, sizeof line, "2024-03-14T%02d:%02d:%06.3f  %.6f  %.6f  0.028622  0  %.6f  %.6f\n",
        ms / 3600000 % 24, ms / 60000 % 60, ms % 60000 / 1000.0, 225.0 + i * azStep,
        30.0 + i * elStep, 224.99996 + i * azStep, 29.99993 + i * elStep);
    text.append(line, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace probe::bench
