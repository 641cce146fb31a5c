/*
 * Derives a sample's arcsecond offsets, the cosine first because azOffset needs it: 0.001 degrees
 * of azimuth at elevation 60 gives 3.6 * 0.5 = 1.8.
 */
#include "log/PositionSample.h"

#include <cmath>

namespace probe {

PositionSample PositionSample::derive(const PositionRecord& record) {
  PositionSample s;
  static_cast<PositionRecord&>(s) = record;
  s.cosActualEl = std::cos(s.actualEl * degreesToRadians);
  s.azOffset = ((s.actualAz - s.commandedAz) * 3600.0) * s.cosActualEl;
  s.elOffset = (s.actualEl - s.commandedEl) * 3600.0;
  s.totalOffset = std::sqrt(s.azOffset * s.azOffset + s.elOffset * s.elOffset);
  return s;
}

}  // namespace probe
