/*
 * Walks the plot data once, gathering the sample intervals and the dwell errors into one spectrum.
 * A labelled sample ends the dwell before it, whether or not it matches a listed switch.
 */
#include "kit/response/RunSpectrumReader.h"

#include <optional>

#include "kit/response/PlotSampleErrors.h"
#include "kit/finished/PlotDataReader.h"

namespace probe {

RunSpectrum runSpectrumOf(std::string_view plotData, std::span<const long long> switchTimesMs,
                          long long windowEndMs) {
  PlotDataReader reader(plotData);
  DwellSpectrum spectrum;
  PlotSample sample;
  std::optional<long long> previousMs;
  std::size_t nextSwitch = 0;
  std::optional<long long> dwellAfterMs;  // the end of the RMS window of the switch dwelt after
  while (reader.next(sample)) {
    // Intervals are taken between all neighbouring samples, inside a dwell or not.
    if (previousMs) spectrum.addInterval(sample.timeMs - *previousMs);
    previousMs = sample.timeMs;
    if (sample.switchSample) {
      spectrum.endDwell();
      dwellAfterMs.reset();
      // nextSwitch moves on at a match alone, so the times must be in the plot data's order for
      // later ones to be found.
      if (nextSwitch < switchTimesMs.size() && sample.timeMs == switchTimesMs[nextSwitch]) {
        dwellAfterMs = sample.timeMs + windowEndMs;
        ++nextSwitch;
      }
    } else if (dwellAfterMs && sample.timeMs > *dwellAfterMs) {
      if (const std::optional<StepSample> errors = errorsOf(sample)) {
        spectrum.addDwellSample(errors->azimuth, errors->elevation);
      }
    }
  }
  return spectrum.spectrum();
}

}  // namespace probe
