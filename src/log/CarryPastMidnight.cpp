#include "log/CarryPastMidnight.h"

#include <cmath>

namespace probe {

double carryPastMidnight(double timeOfDay, double referenceTime) {
  if (!(timeOfDay < referenceTime) || !std::isfinite(timeOfDay) || !std::isfinite(referenceTime)) {
    return timeOfDay;
  }
  // All days at once, so that a corrupt stamp far in the past costs no loop.
  const double days = std::ceil((referenceTime - timeOfDay) / 86400.0);
  double carried = timeOfDay + days * 86400.0;
  if (carried < referenceTime) carried += 86400.0;
  return carried;
}

}  // namespace probe
