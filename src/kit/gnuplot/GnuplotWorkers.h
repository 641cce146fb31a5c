#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/files/ChildProcess.h"

namespace probe {

// gnuplot processes that draw pictures side by side, one per core: each
// reads its commands from a pipe, so no name or text ever passes a shell.
class GnuplotWorkers {
 public:
  // Starts `count` gnuplots in `folder` and gives each `preamble` first.
  // Throws CommandError when gnuplot cannot be started.
  GnuplotWorkers(int count, const std::string& folder, std::string_view preamble);

  // Hands a whole set of commands, a picture's, to the gnuplot with the
  // least still to read.
  void send(std::string_view commands);

  // Closes the pipes and waits until every gnuplot has drawn all it was
  // given. Throws CommandError when one of them failed.
  void finish();

 private:
  void write(ChildProcess& worker, std::string_view commands);

  std::vector<std::unique_ptr<ChildProcess>> workers_;
};

}  // namespace probe
