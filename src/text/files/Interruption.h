#pragma once

#include <stdexcept>

namespace probe {

// Ctrl-C, a hang-up or a termination request while the figures are drawn:
// the work stops between two switches and the scratch folder goes, so that
// an older figures folder stays as it was.
class Interrupted : public std::runtime_error {
 public:
  Interrupted() : std::runtime_error("interrupted") {}
};

// From now on those signals only mark the run as interrupted.
void catchInterruptions();
bool interrupted();
// Throws Interrupted once a signal has come.
void stopIfInterrupted();

}  // namespace probe
