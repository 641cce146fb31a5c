/*
 * Rewrites one status line on standard error as switches are drawn; whether it shows at all is
 * decided at construction.
 */
#include "figures/draw/Progress.h"

#include <unistd.h>

#include <cstdio>

namespace probe {
namespace {

// Fewer switches are drawn in well under a second.
constexpr int manySwitches = 200;

}  // namespace

Progress::Progress(int total) : total_(total), shown_(total >= manySwitches && ::isatty(2)) {}

Progress::~Progress() { finish(); }

void Progress::advance() {
  ++done_;
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  // Redraws at most every 100 ms, but shows the final count regardless.
  if (now - last_ < std::chrono::milliseconds(100) && done_ != total_) return;
  last_ = now;
  std::fprintf(stderr, "\rpointingProbeFigures: switch %d of %d", done_, total_);
  std::fflush(stderr);
}

void Progress::finish() {
  if (!shown_) return;
  // Makes a repeated call, such as the destructor's after finish, print nothing.
  shown_ = false;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
}

}  // namespace probe
