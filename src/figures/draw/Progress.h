#pragma once

#include <chrono>

namespace probe {

// "switch 1200 of 4000" on the terminal while a run of many switches is
// drawn; nothing when standard error is no terminal or the run is short.
class Progress {
 public:
  explicit Progress(int total);

  void advance();
  // Clears the line.
  void finish();

 private:
  int total_;
  int done_ = 0;
  bool shown_;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace probe
