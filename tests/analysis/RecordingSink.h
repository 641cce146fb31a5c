#pragma once

#include <array>
#include <string>
#include <vector>

#include "analysis/AnalysisSink.h"

namespace probe::testkit {

// One call of the sink with its arguments.
struct Event {
  enum class Kind { sample, switchStart, settle, stayPutFailure, rms, verdict };
  Kind kind;
  PositionSample sample{};         // sample, settle
  PhaseLabel label{};              // sample
  int switchNumber = 0;            // switchStart, verdict
  std::array<double, 4> values{};  // switchStart: time, distance; settle: settle time;
                                   // stayPutFailure: seconds; rms: start, az, el, total
  bool peakPassed = false;         // verdict
  bool rmsPassed = false;          // verdict
};

// Records every event so that a test can compare whole sequences.
class RecordingSink : public AnalysisSink {
 public:
  void onSample(const PositionSample& sample, PhaseLabel label) override;
  void onSwitchStart(int switchNumber, double switchTime, double stepDistance) override;
  void onSettle(const PositionSample& settleSample, double settleTime) override;
  void onStayPutFailure(double secondsAfterSwitch) override;
  void onRms(double windowStart, double azRms, double elRms, double totalRms) override;
  void onVerdict(int switchNumber, bool peakPassed, bool rmsPassed) override;

  // The sequence in short words, runs of samples with one label folded:
  // "moving*5 new switch1 wait*32 settle stay*10 stayfail window*41 rms verdict1(y,NO)".
  std::string outline() const;
  // The events of one kind, in order.
  std::vector<Event> all(Event::Kind kind) const;

  std::vector<Event> events;
};

}  // namespace probe::testkit
