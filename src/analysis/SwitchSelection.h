#pragma once

#include <cstdint>

namespace probe {

// The switch limit of "all", and of a run that sets none.
inline constexpr std::int32_t switchLimitOfAll = 10000;

// Which switches the analysis measures: the odd-numbered ones, the
// even-numbered ones or all, up to a number of switches.
struct SwitchSelection {
  std::int32_t maxSwitches =
      switchLimitOfAll;  // the analysis ends once this many switches were accepted
  bool oddOnly = false;
  bool evenOnly = false;

  // Whether the switch with this number is left out rather than measured.
  bool leavesOut(int switchNumber) const {
    const bool even = switchNumber % 2 == 0;
    return (oddOnly && even) || (evenOnly && !even);
  }
  // Whether only one parity is measured.
  bool halves() const { return oddOnly || evenOnly; }
};

}  // namespace probe
