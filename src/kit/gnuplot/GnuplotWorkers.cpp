#include "kit/gnuplot/GnuplotWorkers.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "text/files/CommandError.h"
#include "text/files/Interruption.h"

namespace probe {
namespace {

// Commands still in a pipe, not yet read by its gnuplot.
int unread(int pipe) {
  int bytes = 0;
  return ::ioctl(pipe, FIONREAD, &bytes) == 0 ? bytes : INT_MAX;
}

}  // namespace

GnuplotWorkers::GnuplotWorkers(int count, const std::string& folder, std::string_view preamble) {
  ChildProcess::Streams streams;
  streams.inputFromPipe = true;
  streams.output = "/dev/null";
  for (int i = 0; i < count; ++i) {
    // gnuplot reads a script on its standard input a byte per system call,
    // but a script file through its buffer: the pipe is given as that file.
    auto worker = std::make_unique<ChildProcess>(std::vector<std::string>{"gnuplot", "/dev/stdin"},
                                                 streams, folder);
    if (!worker->started()) {
      throw CommandError("cannot start gnuplot (" + worker->failure() +
                         "); the figures are drawn by gnuplot: install it (Debian package "
                         "gnuplot-nox)");
    }
    // A larger pipe lets a gnuplot queue many pictures while it draws.
    ::fcntl(worker->input(), F_SETPIPE_SZ, 1 << 20);
    write(*worker, preamble);
    workers_.push_back(std::move(worker));
  }
}

void GnuplotWorkers::send(std::string_view commands) {
  ChildProcess* least = workers_.front().get();
  int leastUnread = unread(least->input());
  for (const auto& worker : workers_) {
    const int waiting = unread(worker->input());
    if (waiting < leastUnread) {
      least = worker.get();
      leastUnread = waiting;
    }
  }
  write(*least, commands);
}

void GnuplotWorkers::write(ChildProcess& worker, std::string_view commands) {
  while (!worker.writeInput(commands)) {
    stopIfInterrupted();
    if (errno != EINTR) {
      throw CommandError("gnuplot ended before it had drawn the figures (exit status " +
                         std::to_string(worker.wait()) + ")");
    }
  }
}

void GnuplotWorkers::finish() {
  for (const auto& worker : workers_) worker->closeInput();
  for (const auto& worker : workers_) {
    const int status = worker->wait();
    stopIfInterrupted();
    if (status != 0) {
      throw CommandError("gnuplot failed while drawing the figures (exit status " +
                         std::to_string(status) + ")");
    }
  }
}

}  // namespace probe
