#pragma once

#include <sys/wait.h>

namespace probe {

// The exit status of a command that a signal ended, as a shell reports it:
// 128 plus the signal's number. Every status this code gives or reads for a
// signal is this one.
constexpr int statusForSignal(int signal) { return 128 + signal; }

// The signal that a status of statusForSignal() names; 0 for any other.
constexpr int signalOfStatus(int status) { return status > 128 ? status - 128 : 0; }

// A child's exit status from what waitpid() gave for it: its own, or
// statusForSignal() of the signal that ended it.
inline int exitStatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : statusForSignal(WTERMSIG(waitStatus));
}

}  // namespace probe
