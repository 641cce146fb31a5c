#include "text/files/Interruption.h"

#include <csignal>

namespace probe {
namespace {

volatile std::sig_atomic_t signalled = 0;

void mark(int) { signalled = 1; }

}  // namespace

void catchInterruptions() {
  struct sigaction action {};
  action.sa_handler = mark;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a write blocked on a gnuplot that the same Ctrl-C ended
  // returns at once.
  action.sa_flags = 0;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool interrupted() { return signalled != 0; }

void stopIfInterrupted() {
  if (interrupted()) throw Interrupted();
}

}  // namespace probe
