#include "text/process/Interruption.h"

#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "text/files/CommandError.h"

namespace probe {
namespace {

volatile std::sig_atomic_t signalled = 0;

void mark(int signal) {
  if (signalled == 0) signalled = signal;
}

}  // namespace

void catchInterruptions() {
  struct sigaction action {};
  action.sa_handler = mark;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (const int signal : endingSignals) sigaction(signal, &action, nullptr);
}

int interruption() { return signalled; }

bool interrupted() { return signalled != 0; }

void stopIfInterrupted() {
  if (interrupted()) throw Interrupted(signalled);
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : endingSignals) sigaddset(&held, signal);
  pthread_sigmask(SIG_BLOCK, &held, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

// Every signal is held back from the look at the interruption mark until
// ppoll lets them in again: one that comes in between is then taken in
// ppoll and ends the wait at once, where it would otherwise be noticed only
// once the wait is over.
int pollUnlessInterrupted(pollfd* fds, nfds_t count, std::string_view what,
                          std::optional<std::chrono::milliseconds> limit) {
  sigset_t all;
  sigset_t before;
  ::sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &before);
  int ready = 0;
  int error = 0;
  if (!interrupted()) {
    timespec timeout{};
    if (limit) {
      timeout.tv_sec = static_cast<time_t>(limit->count() / 1000);
      timeout.tv_nsec = static_cast<long>(limit->count() % 1000) * 1000000;
    }
    ready = ::ppoll(fds, count, limit ? &timeout : nullptr, &before);
    error = errno;
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  stopIfInterrupted();
  if (ready < 0 && error != EINTR) {
    throw CommandError("cannot wait for " + std::string(what) + ": " + std::strerror(error));
  }
  return ready;
}

}  // namespace probe
