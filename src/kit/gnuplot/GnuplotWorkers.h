#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/process/ChildProcess.h"

namespace probe {

// gnuplot processes that draw pictures side by side: each reads its
// commands from a pipe, so no name or text ever passes a shell. Whatever
// this object waits for, a full pipe or a gnuplot's end, a signal caught
// by Interruption ends the wait at once with Interrupted, also one that
// came just before the wait began; and when an error or a signal ends the
// drawing, the gnuplots are stopped all together, what was queued for them
// undrawn.
class GnuplotWorkers {
 public:
  // Starts `count` gnuplots in `folder` and gives each `preamble` first.
  // Throws CommandError when gnuplot cannot be started.
  GnuplotWorkers(int count, const std::string& folder, std::string_view preamble);
  // Stops the gnuplots that finish() has not seen end.
  ~GnuplotWorkers();
  GnuplotWorkers(const GnuplotWorkers&) = delete;
  GnuplotWorkers& operator=(const GnuplotWorkers&) = delete;

  // Hands a whole set of commands, a picture's, to the gnuplot with the
  // least still to read, waiting while its pipe is full.
  void send(std::string_view commands);

  // Closes the pipes and waits until every gnuplot has drawn all it was
  // given. Throws CommandError when one of them failed.
  void finish();

 private:
  struct Worker {
    explicit Worker(const std::string& folder);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    std::unique_ptr<ChildProcess> gnuplot;
    // The read end of the gnuplot's standard output, which ends when the
    // gnuplot does: a wait for it is a wait for a descriptor, which a
    // signal breaks off. -1 once it has ended.
    int output = -1;
  };

  static void write(Worker& worker, std::string_view commands);
  // Waits until the worker's pipe has room again, or the worker has ended.
  static void waitForRoom(Worker& worker);
  // Waits for the worker's end; its exit status.
  static int waitForEnd(Worker& worker);

  std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace probe
