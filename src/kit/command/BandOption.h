#pragma once

#include "kit/command/OptionTable.h"
#include "kit/settling/SettlingBand.h"

namespace probe {

// --band, which the batch and the figures command take alike.
inline constexpr Option bandOption{
    .longName = "--band",
    .valueName = "ARCSEC",
    .number = OptionNumber::above(0, largestSettlingBand),
    .help = "a switch has settled once it stays within this band, {limits} (default 3, the peak "
            "limit)"};

}  // namespace probe
