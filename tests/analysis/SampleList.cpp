/*
 * Builds a position log in memory and plays it back through the sample source interface. The
 * builder calls append to one vector and share the last commanded position and a time base with a
 * count, from which hold() works out the next time. Reading moves a separate cursor, so a copy
 * taken before reading starts from the first sample.
 */
#include "analysis/SampleList.h"

namespace probe::testkit {

SampleList::SampleList(double referenceTime, double az, double el)
    : lastAz_(az), lastEl_(el), baseTime_(referenceTime) {
  reference_.timeOfDay = referenceTime;
  reference_.commandedAz = az;
  reference_.commandedEl = el;
}

SampleList& SampleList::hold(int count, double az, double el, double elError) {
  lastAz_ = az;
  lastEl_ = el;
  for (int i = 0; i < count; ++i) {
    // Multiplying rather than summing keeps the times free of drift.
    const double t = baseTime_ + ++sinceBase_ * interval;
    // The error is in arcsec and the positions in degrees: 3.6 puts the antenna 0.001 degrees
    // above the commanded elevation.
    samples_.push_back(PositionSample::derive(t, az, el, az, el + elError / 3600.0));
  }
  return *this;
}

SampleList& SampleList::hold(int count, double elError) {
  return hold(count, lastAz_, lastEl_, elError);
}

SampleList& SampleList::jitter(int count, double amplitude) {
  for (int i = 0; i < count; ++i) hold(1, i % 2 == 0 ? amplitude : -amplitude);
  return *this;
}

SampleList& SampleList::offsets(double secondsAfterReference, double azOffset, double elOffset,
                                double totalOffset) {
  PositionSample s = PositionSample::derive(referenceTime() + secondsAfterReference, lastAz_,
                                            lastEl_, lastAz_, lastEl_);
  // Set after derive(), so the three offsets need not agree with each other or with the positions,
  // which are equal here.
  s.azOffset = azOffset;
  s.elOffset = elOffset;
  s.totalOffset = totalOffset;
  return add(s);
}

SampleList& SampleList::add(const PositionSample& sample) {
  samples_.push_back(sample);
  lastAz_ = sample.commandedAz;
  lastEl_ = sample.commandedEl;
  // Base and count change together: after a sample at 1.5 s the next hold() starts at 1.5 + 1 *
  // 0.048 = 1.548 s.
  baseTime_ = sample.timeOfDay;
  sinceBase_ = 0;
  return *this;
}

SampleList& SampleList::truncate(std::size_t count) {
  // The last position and the time base stay as they were, so a hold() after the cut continues
  // from the removed samples' times.
  if (count < samples_.size()) samples_.resize(count);
  return *this;
}

SampleList& SampleList::withoutReference() {
  hasReference_ = false;
  return *this;
}

bool SampleList::readReference(PositionSample& sample) {
  if (!hasReference_) return false;
  sample = reference_;
  return true;
}

bool SampleList::next(PositionSample& sample) {
  if (!hasReference_) return false;
  if (read_ == samples_.size()) return false;
  sample = samples_[read_++];
  return true;
}

}  // namespace probe::testkit
