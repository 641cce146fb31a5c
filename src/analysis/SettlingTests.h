#pragma once

#include "analysis/AnalysisSink.h"
#include "analysis/AntennaTiming.h"
#include "analysis/RunTotals.h"
#include "log/SampleSource.h"

namespace probe {

// Follows one measured switch through its four phases: settle wait with the
// peak verdict, stay-put check, wait for the RMS window, RMS window.
class SettlingTests {
 public:
  SettlingTests(SampleSource& source, AnalysisSink& sink, RunTotals& totals,
                const AntennaTiming& timing)
      : source_(source), sink_(sink), totals_(totals), timing_(timing) {}

  // Starts from `current` (the switch sample) and leaves the last sample read
  // in it. Returns true when the samples ended during the measurement.
  bool measure(int switchNumber, double switchTime, PositionSample& current);

 private:
  SampleSource& source_;
  AnalysisSink& sink_;
  RunTotals& totals_;
  const AntennaTiming& timing_;
};

}  // namespace probe
