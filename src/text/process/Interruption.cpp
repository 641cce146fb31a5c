#include "text/process/Interruption.h"

#include <csignal>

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
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int interruption() { return signalled; }

bool interrupted() { return signalled != 0; }

void stopIfInterrupted() {
  if (interrupted()) throw Interrupted(signalled);
}

}  // namespace probe
