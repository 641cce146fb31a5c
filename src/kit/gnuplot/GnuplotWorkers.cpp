#include "kit/gnuplot/GnuplotWorkers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "kit/gnuplot/StartGnuplot.h"
#include "text/files/CommandError.h"
#include "text/process/Interruption.h"

namespace probe {
namespace {

// Commands still in a pipe, not yet read by its gnuplot.
int unread(int pipe) {
  int bytes = 0;
  return ::ioctl(pipe, FIONREAD, &bytes) == 0 ? bytes : INT_MAX;
}

// Reads away what a gnuplot wrote to its standard output; false once it
// has ended.
bool drain(int output) {
  char discarded[4096];
  for (;;) {
    const ssize_t n = ::read(output, discarded, sizeof discarded);
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN || errno == EINTR;
  }
}

}  // namespace

GnuplotWorkers::Worker::Worker(const std::string& folder) {
  int outputPipe[2];
  if (::pipe2(outputPipe, O_CLOEXEC) != 0) {
    throw CommandError(std::string("cannot start gnuplot: ") + std::strerror(errno));
  }
  output = outputPipe[0];
  gnuplot = startGnuplot({}, folder, outputPipe[1]);
  ::close(outputPipe[1]);
  if (!gnuplot->started()) {
    ::close(output);
    throw CommandError("cannot start gnuplot (" + gnuplot->failure() +
                       "); the figures are drawn by gnuplot: install it (Debian package "
                       "gnuplot-nox)");
  }
  // This process never blocks on a pipe: it waits in ppoll, where a signal
  // reaches it.
  ::fcntl(output, F_SETFL, O_NONBLOCK);
  ::fcntl(gnuplot->input(), F_SETFL, O_NONBLOCK);
  // A larger pipe lets a gnuplot queue many pictures while it draws.
  ::fcntl(gnuplot->input(), F_SETPIPE_SZ, 1 << 20);
}

GnuplotWorkers::Worker::~Worker() {
  if (output >= 0) ::close(output);
}

GnuplotWorkers::GnuplotWorkers(int count, const std::string& folder, std::string_view preamble) {
  for (int i = 0; i < count; ++i) {
    workers_.push_back(std::make_unique<Worker>(folder));
    write(*workers_.back(), preamble);
  }
}

GnuplotWorkers::~GnuplotWorkers() {
  // All at once, and a stopped gnuplot too: each one's own stop then only
  // collects it. One that has ended is not signalled.
  for (const auto& worker : workers_) {
    worker->gnuplot->signal(SIGTERM);
    worker->gnuplot->signal(SIGCONT);
  }
}

void GnuplotWorkers::send(std::string_view commands) {
  Worker* least = workers_.front().get();
  int leastUnread = unread(least->gnuplot->input());
  for (const auto& worker : workers_) {
    const int waiting = unread(worker->gnuplot->input());
    if (waiting < leastUnread) {
      least = worker.get();
      leastUnread = waiting;
    }
  }
  write(*least, commands);
}

void GnuplotWorkers::write(Worker& worker, std::string_view commands) {
  while (!worker.gnuplot->writeInput(commands)) {
    if (errno == EAGAIN) {
      waitForRoom(worker);
      continue;
    }
    throw CommandError("gnuplot ended before it had drawn the figures (exit status " +
                       std::to_string(waitForEnd(worker)) + ")");
  }
}

void GnuplotWorkers::waitForRoom(Worker& worker) {
  for (;;) {
    pollfd fds[] = {{worker.gnuplot->input(), POLLOUT, 0}, {worker.output, POLLIN, 0}};
    pollUnlessInterrupted(fds, 2, "gnuplot");
    // A gnuplot that ended shows as an error on the pipe: the write after
    // this tells.
    if (fds[0].revents != 0) return;
    if (fds[1].revents != 0 && !drain(worker.output)) {
      ::close(worker.output);
      worker.output = -1;
    }
  }
}

int GnuplotWorkers::waitForEnd(Worker& worker) {
  while (worker.output >= 0) {
    pollfd fds[] = {{worker.output, POLLIN, 0}};
    pollUnlessInterrupted(fds, 1, "gnuplot");
    if (!drain(worker.output)) {
      ::close(worker.output);
      worker.output = -1;
    }
  }
  return worker.gnuplot->wait();
}

void GnuplotWorkers::finish() {
  for (const auto& worker : workers_) worker->gnuplot->closeInput();
  for (const auto& worker : workers_) {
    const int status = waitForEnd(*worker);
    if (status != 0) {
      throw CommandError("gnuplot failed while drawing the figures (exit status " +
                         std::to_string(status) + ")");
    }
  }
}

}  // namespace probe
