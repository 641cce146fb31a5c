#pragma once

#include "log/PositionSample.h"

namespace probe {

// Where the analysis takes its samples from: the position log reader in a
// run, a list of made-up samples in a test.
class SampleSource {
 public:
  virtual ~SampleSource() = default;
  // The first readable record: fills timeOfDay, commandedAz and commandedEl.
  // False when the source ends before any.
  virtual bool readReference(PositionSample& sample) = 0;
  // The next sample with every field filled; false at the end.
  virtual bool next(PositionSample& sample) = 0;
};

}  // namespace probe
