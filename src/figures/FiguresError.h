#pragma once

#include <stdexcept>

namespace probe::figures {

// A condition the command reports in its own words and ends with exit status
// 2: bad usage, no finished run in the folder, files that do not fit
// together, gnuplot failing. The message is one line, without the command's
// name.
class FiguresError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace probe::figures
