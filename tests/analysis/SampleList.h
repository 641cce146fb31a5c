#pragma once

#include <cstddef>
#include <vector>

#include "log/SampleSource.h"

namespace probe::testkit {

// A made-up position log: a reference record and the samples after it,
// handed out one at a time like the log reader does.
class SampleList : public SampleSource {
 public:
  static constexpr double interval = 0.048;  // s between samples, as logged

  SampleList(double referenceTime, double az, double el);

  // `count` samples one interval apart, commanded to (az, el), with the
  // antenna off by `elError` arcsec in elevation. Times count on from the
  // last sample, or from the reference.
  SampleList& hold(int count, double az, double el, double elError = 0.0);
  // The same at the last commanded position.
  SampleList& hold(int count, double elError = 0.0);
  // `count` samples at the last commanded position, off in elevation by
  // +amplitude and -amplitude arcsec in turn.
  SampleList& jitter(int count, double amplitude);
  // One sample at `secondsAfterReference` at the last commanded position,
  // with offsets set directly where a test needs exact values.
  SampleList& offsets(double secondsAfterReference, double azOffset, double elOffset,
                      double totalOffset);
  // Any sample; later samples count on from its time.
  SampleList& add(const PositionSample& sample);

  // Keeps only the first `count` samples: the log ends there.
  SampleList& truncate(std::size_t count);
  // A log in which no record is readable at all.
  SampleList& withoutReference();

  double referenceTime() const { return reference_.timeOfDay; }

  bool readReference(PositionSample& sample) override;
  bool next(PositionSample& sample) override;

 private:
  PositionSample reference_;
  std::vector<PositionSample> samples_;
  std::size_t read_ = 0;
  bool hasReference_ = true;
  double lastAz_, lastEl_;
  double baseTime_;    // time from which the next samples count on
  int sinceBase_ = 0;  // samples added since then
};

}  // namespace probe::testkit
