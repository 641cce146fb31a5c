#include "analysis/SettlingTests.h"

#include <cmath>

#include "analysis/SettlingLimits.h"

namespace probe {
namespace {

constexpr double peakLimit = limits::peak;
constexpr double stayPutDuration = limits::stayPut;
constexpr double rmsWindowLength = limits::rmsWindow;
constexpr double rmsLimit = limits::rms;
// The controller's single-precision value, widened so that every bound
// matches its own.
constexpr double sampleInterval = static_cast<double>(0.048f);  // s

bool abovePeakLimit(const PositionSample& sample) { return sample.totalOffset > peakLimit; }

// Population standard deviation from running sums; nothing of the window is
// kept but these. When all values are equal the difference can come out a
// hair below zero through rounding, and that is a scatter of zero.
double deviation(double sum, double sumOfSquares, int count) {
  const double mean = sum / count;
  const double variance = sumOfSquares / count - mean * mean;
  return std::sqrt(variance < 0.0 ? 0.0 : variance);
}

struct WindowSums {
  int count = 0;
  double az = 0, azSquared = 0, el = 0, elSquared = 0;

  void add(const PositionSample& s) {
    ++count;
    az += s.azOffset;
    azSquared += s.azOffset * s.azOffset;
    el += s.elOffset;
    elSquared += s.elOffset * s.elOffset;
  }
};

}  // namespace

bool SettlingTests::measure(int switchNumber, double switchTime, PositionSample& current) {
  const double settleTime = timing_.settleTime;
  const double windowStart = timing_.rmsWindowStart;

  // Reads on up to the first sample at or after `bound`, reporting each with
  // `label` before handing it to `use`. False when the samples end first.
  auto readUntil = [&](double bound, PhaseLabel label, auto&& use) {
    while (bound > current.timeOfDay) {
      if (!source_.next(current)) return false;
      sink_.onSample(current, label);
      use(current);
    }
    return true;
  };
  auto ignore = [](const PositionSample&) {};

  // Settle wait: the first sample at or after the settle time is measured.
  if (!readUntil(switchTime + settleTime, PhaseLabel::SettleWait, ignore)) return true;
  sink_.onSettle(current, settleTime);
  totals_.sumCommandedAz += current.commandedAz;
  totals_.sumCommandedEl += current.commandedEl;
  totals_.sumSettleError += current.totalOffset;
  totals_.sumSettleErrorSquared += current.totalOffset * current.totalOffset;
  const bool peakFailed = abovePeakLimit(current);
  if (peakFailed) ++totals_.peakFailures;

  // Stay-put check, from the settle sample to the first sample at or after
  // its end; only the last excursion above the limit is reported.
  bool stayedPut = true;
  double lastExcessTime = 0.0;
  auto checkStayPut = [&](const PositionSample& s) {
    if (!abovePeakLimit(s)) return;
    stayedPut = false;
    lastExcessTime = s.timeOfDay - switchTime;
  };
  checkStayPut(current);
  if (!readUntil(switchTime + settleTime + stayPutDuration, PhaseLabel::StayPut, checkStayPut))
    return true;
  if (!stayedPut) {
    ++totals_.stayPutFailures;
    // The offset was above the limit until about one sample later.
    sink_.onStayPutFailure(lastExcessTime + sampleInterval);
  }

  // With the built-in timings the stay-put check already reached the window.
  if (!readUntil(switchTime + windowStart, PhaseLabel::RmsWait, ignore)) return true;

  // RMS window: it opens with the sample that ended the previous phase,
  // which was reported there, and stops one interval short of its length so
  // that its samples span just under 2 s.
  WindowSums sums;
  sums.add(current);
  auto addToWindow = [&](const PositionSample& s) { sums.add(s); };
  if (!readUntil(switchTime + windowStart + rmsWindowLength - sampleInterval, PhaseLabel::RmsWindow,
                 addToWindow))
    return true;
  const double azRms = deviation(sums.az, sums.azSquared, sums.count);
  const double elRms = deviation(sums.el, sums.elSquared, sums.count);
  const double totalRms = std::sqrt(azRms * azRms + elRms * elRms);
  sink_.onRms(windowStart, azRms, elRms, totalRms);
  totals_.sumTotalRms += totalRms;
  totals_.sumTotalRmsSquared += totalRms * totalRms;
  // Unlike the peak limit, the RMS limit itself already fails.
  const bool rmsFailed = totalRms >= rmsLimit;
  if (rmsFailed) ++totals_.rmsFailures;

  sink_.onVerdict(switchNumber, !peakFailed, !rmsFailed);
  return false;
}

}  // namespace probe
