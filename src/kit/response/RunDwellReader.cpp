/*
 * Feeds a dwell spectrum sample by sample while the list of switch times may still be growing. A
 * sample goes straight to take() when nothing waits ahead of it and it can be decided; otherwise
 * it joins the queue, so the spectrum gets the samples in their order.
 */
#include "kit/response/RunDwellReader.h"

#include "kit/response/PlotSampleErrors.h"

namespace probe {

bool RunDwellReader::decidable(const PlotSample& sample) const {
  return !sample.switchSample || allKnown_ || nextSwitch_ < switchTimesMs_.size();
}

void RunDwellReader::take(const PlotSample& sample) {
  if (previousMs_) spectrum_.addInterval(sample.timeMs - *previousMs_);
  previousMs_ = sample.timeMs;
  if (sample.switchSample) {
    spectrum_.endDwell();
    dwellAfterMs_.reset();
    if (nextSwitch_ < switchTimesMs_.size() && sample.timeMs == switchTimesMs_[nextSwitch_]) {
      // With a window end of 5000, a switch at 10000 counts samples later than 15000, not the one
      // at 15000.
      dwellAfterMs_ = sample.timeMs + windowEndMs_;
      ++nextSwitch_;
    }
  } else if (dwellAfterMs_ && sample.timeMs > *dwellAfterMs_) {
    if (const std::optional<StepSample> errors = errorsOf(sample)) {
      spectrum_.addDwellSample(errors->azimuth, errors->elevation);
    }
  }
}

void RunDwellReader::takeWaiting() {
  while (!waiting_.empty() && decidable(waiting_.front())) {
    take(waiting_.front());
    waiting_.pop_front();
  }
}

void RunDwellReader::onSample(const PlotSample& sample) {
  takeWaiting();
  if (waiting_.empty() && decidable(sample)) {
    take(sample);
  } else {
    waiting_.push_back(sample);
  }
}

void RunDwellReader::allSwitchesKnown() {
  allKnown_ = true;
  takeWaiting();
}

}  // namespace probe
