#include "log/PositionSample.h"

#include <cmath>

namespace probe {

PositionSample PositionSample::derive(double timeOfDay, double commandedAz, double commandedEl,
                                      double actualAz, double actualEl) {
  PositionSample s;
  s.timeOfDay = timeOfDay;
  s.commandedAz = commandedAz;
  s.commandedEl = commandedEl;
  s.actualAz = actualAz;
  s.actualEl = actualEl;
  s.cosActualEl = std::cos(actualEl * degreesToRadians);
  s.azOffset = ((actualAz - commandedAz) * 3600.0) * s.cosActualEl;
  s.elOffset = (actualEl - commandedEl) * 3600.0;
  s.totalOffset = std::sqrt(s.azOffset * s.azOffset + s.elOffset * s.elOffset);
  return s;
}

}  // namespace probe
