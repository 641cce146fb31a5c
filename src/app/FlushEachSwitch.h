#pragma once

#include "analysis/AnalysisSink.h"
#include "analysis/AntennaTiming.h"
#include "output/OutputSink.h"

namespace probe {

// For a reader who follows the run's files while the log is still being
// written (pointingProbeWatch): hands every event on to the writers, and
// writes out what the files have buffered once a measured switch is over,
// at the first sample at the end of its RMS window or after it. Asked for
// by POINTING_PROBE_FLUSH_EACH_SWITCH=1 in the environment; every byte
// written is the same either way, only when it reaches the files differs.
class FlushEachSwitch : public AnalysisSink {
 public:
  static constexpr const char* variable = "POINTING_PROBE_FLUSH_EACH_SWITCH";
  static bool asked();

  FlushEachSwitch(OutputSink& outputs, const AntennaTiming& timing)
      : outputs_(outputs), windowEnd_(timing.rmsWindowStart + 2.0) {}

  void onSample(const PositionSample& sample, PhaseLabel label) override;
  void onSwitchStart(int switchNumber, double switchTime, double stepDistance) override;
  void onSettle(const PositionSample& settleSample, double settleTime) override {
    outputs_.onSettle(settleSample, settleTime);
  }
  void onStayPutFailure(double secondsAfterSwitch) override {
    outputs_.onStayPutFailure(secondsAfterSwitch);
  }
  void onRms(double windowStart, double azRms, double elRms, double totalRms) override {
    outputs_.onRms(windowStart, azRms, elRms, totalRms);
  }
  void onVerdict(int switchNumber, bool peakPassed, bool rmsPassed) override {
    outputs_.onVerdict(switchNumber, peakPassed, rmsPassed);
  }

 private:
  OutputSink& outputs_;
  double windowEnd_;      // s after the switch
  double flushAt_ = 0;    // time of day from which a sample ends the switch
  bool pending_ = false;  // a switch is being measured
};

}  // namespace probe
