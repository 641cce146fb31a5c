/*
 * Finds in one pass when a switch's error halved, entered the band and last came back into it to
 * stay.
 */
#include "kit/settling/SwitchSettling.h"

namespace probe {

SwitchSettling settlingOf(std::span<const SettlingSample> samples, double band, bool cutShort) {
  SwitchSettling settling;
  if (samples.empty()) return settling;
  const double half = samples.front().error / 2;
  const SettlingSample* largest = nullptr;
  std::optional<long long> settled;  // where the last run within the band began
  for (const SettlingSample& sample : samples) {
    const bool within = sample.error <= band;
    if (!settling.halfMs && sample.error <= half) settling.halfMs = sample.afterSwitchMs;
    // This comes before entryMs is set below, so the entry sample itself is not counted.
    if (settling.entryMs && (largest == nullptr || sample.error > largest->error)) {
      largest = &sample;
    }
    if (within && !settling.entryMs) settling.entryMs = sample.afterSwitchMs;
    if (!within) {
      // With a band of 2, errors of 5, 1, 3 and 1 enter at the second sample but settle at the
      // fourth.
      settled.reset();
    } else if (!settled) {
      settled = sample.afterSwitchMs;
    }
  }
  if (!cutShort) settling.settleMs = settled;
  if (largest != nullptr) settling.maxErrorAfterEntry = largest->errorText;
  return settling;
}

}  // namespace probe
