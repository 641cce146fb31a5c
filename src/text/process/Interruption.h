#pragma once

#include <poll.h>

#include <array>
#include <chrono>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "text/process/ExitStatus.h"

namespace probe {

// Ctrl-C, a hang-up or a termination request: a command that catches them
// stops its work at the next safe point, ends what it started and leaves
// nothing half made, then ends with 128 plus the signal's number, as a shell
// reports a command that the signal ended.
class Interrupted : public std::runtime_error {
 public:
  explicit Interrupted(int signal) : std::runtime_error("interrupted"), signal_(signal) {}
  int signal() const { return signal_; }
  int exitStatus() const { return statusForSignal(signal_); }

 private:
  int signal_;
};

// The signals that end a command: Ctrl-C, a termination request and a
// hang-up.
inline constexpr std::array<int, 3> endingSignals{SIGINT, SIGTERM, SIGHUP};

// From now on the ending signals only mark the command as interrupted. A system call they break off
// returns EINTR (no restart), so that a command blocked on a child or a pipe notices at once.
void catchInterruptions();
// The first of those signals that came; 0 while none has.
int interruption();
bool interrupted();
// Throws Interrupted once a signal has come.
void stopIfInterrupted();

// The ending signals held back from the threads started while this lives,
// so that they reach the main thread, whose waits they break off.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Waits until one of `fds` is ready (poll), at most `limit` when one is
// given, or throws Interrupted as soon as a signal has come, also one that
// comes just before the wait begins. Returns what poll returns; an error
// other than EINTR throws CommandError naming what was waited for.
int pollUnlessInterrupted(pollfd* fds, nfds_t count, std::string_view what,
                          std::optional<std::chrono::milliseconds> limit = std::nullopt);

}  // namespace probe
