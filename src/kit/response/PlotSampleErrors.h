#pragma once

#include <optional>

#include "kit/response/StepResponse.h"
#include "kit/finished/PlotDataReader.h"

namespace probe {

// A plot data sample's time and its azimuth and elevation errors as printed;
// none where an error is printed as asterisks (too wide for its field).
std::optional<StepSample> errorsOf(const PlotSample& sample);

}  // namespace probe
