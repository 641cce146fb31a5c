#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "kit/finished/PlotDataReader.h"
#include "kit/response/DwellPowerDensity.h"

namespace probe {

// The spectrum of a finished run's dwells, gathered from its plot data's
// samples as they are read for its switches (PlotSampleObserver), so that
// the plot data is read once. The measured switches are the samples
// labelled "new position commanded" at `switchTimesMs`, in their order; a
// switch's dwell is the samples after its RMS window (`windowEndMs` after
// it) and before the next labelled sample.
//
// `switchTimesMs` may still grow while the samples pass, as each switch is
// measured (SwitchesCsv::switchTimesMs): a labelled sample whose switch is
// not known yet waits, with the samples after it, until it is or until
// allSwitchesKnown(). That is no more than the samples read ahead for one
// switch.
class RunDwellReader : public PlotSampleObserver {
 public:
  RunDwellReader(const std::vector<long long>& switchTimesMs, long long windowEndMs)
      : switchTimesMs_(switchTimesMs), windowEndMs_(windowEndMs) {}

  void onSample(const PlotSample& sample) override;
  // Every measured switch is in `switchTimesMs`: no sample waits from now on.
  void allSwitchesKnown();
  // The spectrum of the samples seen, once all of them have been.
  RunSpectrum spectrum() const { return spectrum_.spectrum(); }

 private:
  // Whether it is known yet if a sample is in a measured switch's dwell.
  bool decidable(const PlotSample& sample) const;
  void take(const PlotSample& sample);
  void takeWaiting();

  const std::vector<long long>& switchTimesMs_;
  long long windowEndMs_;
  DwellPowerDensity spectrum_;
  std::optional<long long> previousMs_;
  std::size_t nextSwitch_ = 0;
  std::optional<long long> dwellAfterMs_;  // the end of the RMS window of the switch dwelt after
  bool allKnown_ = false;
  std::deque<PlotSample> waiting_;
};

}  // namespace probe
