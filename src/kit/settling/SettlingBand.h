#pragma once

#include <optional>
#include <string_view>

namespace probe {

// A band that a settled switch keeps within is above zero and at most this,
// in arcsec.
inline constexpr double largestSettlingBand = 1000;

// The band that --band gives, in arcsec: a plain decimal number above zero
// ("2.5", "3", "0.75"), at most largestSettlingBand; none for anything else.
std::optional<double> settlingBandIn(std::string_view text);

}  // namespace probe
