#pragma once

#include <string_view>

namespace probe {

// The phase of the analysis in which a sample was read.
enum class PhaseLabel : unsigned char {
  NewPositionCommanded,
  AntennaMoving,
  SkippingSwitch,
  SettleWait,
  StayPut,
  RmsWait,
  RmsWindow,
};

// The label's fixed text, the same for both antenna types.
std::string_view text(PhaseLabel label);

}  // namespace probe
