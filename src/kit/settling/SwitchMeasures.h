#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "kit/finished/PlotDataReader.h"
#include "kit/finished/SwitchRecord.h"
#include "kit/response/StepResponse.h"
#include "kit/settling/SwitchSettling.h"

namespace probe {

// What the kit works out for one switch from its plot data samples, before
// any table or picture shows it.
struct SwitchMeasures {
  // The switch's time in whole milliseconds; none when the report printed
  // no time, and then nothing else is measured.
  std::optional<long long> switchMs;
  SwitchSettling settling;
  // The step's samples, from the switch's own to the end of its RMS window,
  // and how the antenna answered the step.
  std::vector<StepSample> step;
  StepResponse response;
};

// How long after a switch of this antenna type its RMS window ends, in whole
// milliseconds: the switch's samples run to there.
long long windowEndMsFor(std::string_view antennaType);

// Measures the switch from the plot data samples around it (those
// SampleWindows gives), judging its settling against `band` arcsec.
SwitchMeasures measuresOf(const SwitchRecord& record, std::span<const PlotSample> around,
                          long long windowEndMs, double band);

}  // namespace probe
