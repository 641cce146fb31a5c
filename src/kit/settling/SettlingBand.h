#pragma once

#include <optional>
#include <string_view>

namespace probe {

// The band that --band gives, in arcsec: a plain decimal number above zero
// ("2.5", "3", "0.75"), at most 1000; none for anything else.
std::optional<double> settlingBandIn(std::string_view text);

}  // namespace probe
