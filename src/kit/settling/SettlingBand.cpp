/*
 * Parses a settling band and checks its range.
 */
#include "kit/settling/SettlingBand.h"

#include "text/reading/PlainDecimalIn.h"

namespace probe {

std::optional<double> settlingBandIn(std::string_view text) {
  const std::optional<double> band = plainDecimalIn(text);
  // The negated form turns away a NaN as well, since comparisons with it are false.
  if (!band || !(*band > 0 && *band <= largestSettlingBand)) return std::nullopt;
  return band;
}

}  // namespace probe
