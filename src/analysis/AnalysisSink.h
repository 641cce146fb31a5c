#pragma once

#include "analysis/PhaseLabel.h"
#include "log/PositionSample.h"

namespace probe {

// The only way the analysis reports: every sample it reads and every
// per-switch result. The writers implement it; the analysis reads nothing back.
class AnalysisSink {
 public:
  virtual ~AnalysisSink() = default;

  // Every sample read after the reference record, in reading order.
  virtual void onSample(const PositionSample& sample, PhaseLabel label) = 0;
  // A measured switch, before its first settling sample is read.
  virtual void onSwitchStart(int switchNumber, double switchTime, double stepDistance) = 0;
  // The settle sample, the first at or after switch time + settle time.
  virtual void onSettle(const PositionSample& settleSample, double settleTime) = 0;
  // The stay-put check failed: the last time (after the switch) at which the
  // offset was above the limit, plus one sample interval.
  virtual void onStayPutFailure(double secondsAfterSwitch) = 0;
  // The RMS window is complete.
  virtual void onRms(double windowStart, double azRms, double elRms, double totalRms) = 0;
  // The last event of a completely measured switch.
  virtual void onVerdict(int switchNumber, bool peakPassed, bool rmsPassed) = 0;
};

}  // namespace probe
