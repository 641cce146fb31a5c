#include "analysis/SwitchDetector.h"

#include <cmath>

#include "analysis/SettlingTests.h"

namespace probe {
namespace {

// The antenna's controller holds these as single-precision values; widening
// them to double keeps every decision identical to its own.
constexpr double stepThreshold = static_cast<double>(0.1f);          // degrees, either axis
constexpr double firstSwitchDistance = 1.5;                          // degrees
constexpr double firstSwitchTolerance = static_cast<double>(0.02f);  // degrees
constexpr double degreesPerRadian = static_cast<double>(57.3f);      // deliberately not 180/pi
constexpr double lowestPositionAngle = -1.0;                         // degrees
constexpr int samplesPerLeftOutSwitch = 100;

// How far the commanded position moved since the previous sample, in degrees
// on the sky: the azimuth difference shrinks with the cosine of the elevation.
struct CommandedStep {
  double az;
  double el;
  bool isStep() const { return std::fabs(az) >= stepThreshold || std::fabs(el) >= stepThreshold; }
  double distance() const { return std::sqrt(az * az + el * el); }
};

CommandedStep stepOf(const PositionSample& sample, double previousAz, double previousEl) {
  // Azimuths are taken as they stand: a step across north is a large step.
  return {(sample.commandedAz - previousAz) * sample.cosActualEl, sample.commandedEl - previousEl};
}

// Only the first switch must have the nominal size; it anchors the
// numbering, so a stray small or large step before it must not start it.
bool inFirstSwitchWindow(double distance) {
  return firstSwitchDistance - firstSwitchTolerance <= distance &&
         distance <= firstSwitchDistance + firstSwitchTolerance;
}

double positionAngleOf(const CommandedStep& step) {
  const double angle = std::atan2(step.el, step.az) * degreesPerRadian;
  return angle < lowestPositionAngle ? angle + 360.0 : angle;
}

// Reads past a left-out switch without looking for steps. Returns true when
// the samples ended; otherwise `current` is the last sample read.
bool skipSwitch(SampleSource& source, AnalysisSink& sink, PositionSample& current) {
  for (int i = 0; i < samplesPerLeftOutSwitch; ++i) {
    if (!source.next(current)) return true;
    sink.onSample(current, PhaseLabel::SkippingSwitch);
  }
  return false;
}

}  // namespace

void SwitchDetector::run(SampleSource& source, const SwitchSelection& selection,
                         const AntennaTiming& timing, AnalysisSink& sink, RunTotals& totals) {
  totals = RunTotals{};
  PositionSample current;
  if (!source.readReference(current)) return;
  double previousAz = current.commandedAz;
  double previousEl = current.commandedEl;
  SettlingTests tests(source, sink, totals, timing);

  while (source.next(current)) {
    const CommandedStep step = stepOf(current, previousAz, previousEl);
    sink.onSample(current,
                  step.isStep() ? PhaseLabel::NewPositionCommanded : PhaseLabel::AntennaMoving);

    if (step.isStep() && (totals.switchCount != 0 || inFirstSwitchWindow(step.distance()))) {
      const double switchTime = current.timeOfDay;
      const int switchNumber = ++totals.switchCount;
      if (switchNumber <= static_cast<int>(totals.firstSwitchTimes.size()))
        totals.firstSwitchTimes[switchNumber - 1] = switchTime;
      // Set before the selection, so a left-out odd switch still sets it.
      if (switchNumber % 2 == 1) totals.positionAngle = positionAngleOf(step);

      bool ended;
      if (selection.leavesOut(switchNumber)) {
        ended = skipSwitch(source, sink, current);
      } else {
        sink.onSwitchStart(switchNumber, switchTime, step.distance());
        ended = tests.measure(switchNumber, switchTime, current);
      }
      if (ended) return;
    }

    // Whatever phase read the current sample, its command is the one in
    // force, so a step commanded during a measurement is never seen.
    previousAz = current.commandedAz;
    previousEl = current.commandedEl;
    // The limit is tested only here, so the switch that reaches it is still
    // measured or left out in full.
    if (totals.switchCount >= selection.maxSwitches) return;
  }
}

}  // namespace probe
