#pragma once

#include <chrono>

namespace probe {

// "switch 1200 of 4000" on the terminal while a run of many switches is
// drawn; nothing when standard error is no terminal or the run is short.
class Progress {
 public:
  explicit Progress(int total);
  // Clears the line, also when an error or a signal ends the drawing, so
  // that the command's last word stands on a line of its own.
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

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
