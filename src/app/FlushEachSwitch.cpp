#include "app/FlushEachSwitch.h"

#include <cstdlib>
#include <string_view>

namespace probe {

bool FlushEachSwitch::asked() {
  const char* value = std::getenv(variable);
  return value != nullptr && std::string_view(value) == "1";
}

void FlushEachSwitch::onSwitchStart(int switchNumber, double switchTime, double stepDistance) {
  outputs_.onSwitchStart(switchNumber, switchTime, stepDistance);
  // Half a millisecond early: the times are compared as the files print them.
  flushAt_ = switchTime + windowEnd_ - 0.0005;
  pending_ = true;
}

void FlushEachSwitch::onSample(const PositionSample& sample, PhaseLabel label) {
  outputs_.onSample(sample, label);
  if (pending_ && sample.timeOfDay >= flushAt_) {
    pending_ = false;
    outputs_.flushFiles();
  }
}

}  // namespace probe
