#pragma once

#include <span>
#include <string_view>

#include "kit/response/DwellSpectrum.h"

namespace probe {

// The spectrum of a finished run's dwells from its plot data `plotData`, read
// once. The measured switches are the samples labelled "new position
// commanded" at `switchTimesMs`, in their order; a switch's dwell is the
// samples after its RMS window (`windowEndMs` after it) and before the next
// labelled sample. Throws CommandError for a plot data line that is not one.
RunSpectrum runSpectrumOf(std::string_view plotData, std::span<const long long> switchTimesMs,
                          long long windowEndMs);

}  // namespace probe
