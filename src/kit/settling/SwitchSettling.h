#pragma once

#include <optional>
#include <span>
#include <string>

#include "analysis/SettlingLimits.h"

namespace probe {

// One sample of a switch as the plot data prints it: its time after the
// switch in whole milliseconds, and its total position error.
struct SettlingSample {
  long long afterSwitchMs = 0;
  double error = 0;       // arcsec
  std::string errorText;  // as printed, without blanks
};

// How the antenna settled after one switch, from the switch's samples
// (those after the switch time, up to and with the end of its RMS window,
// in their order). Times are after the switch, in milliseconds.
struct SwitchSettling {
  // The first sample within the band.
  std::optional<long long> entryMs;
  // The first sample from which every later sample of the switch stays
  // within the band; none when the last sample is outside it, or when the
  // log cut the switch short.
  std::optional<long long> settleMs;
  // The first sample whose error is at most half the first sample's.
  std::optional<long long> halfMs;
  // The largest error after the entry sample, as printed: the ringing.
  std::optional<std::string> maxErrorAfterEntry;
};

// The peak limit, the band a settled antenna keeps within by default.
inline constexpr double defaultSettlingBand = limits::peak;  // arcsec

SwitchSettling settlingOf(std::span<const SettlingSample> samples, double band, bool cutShort);

}  // namespace probe
