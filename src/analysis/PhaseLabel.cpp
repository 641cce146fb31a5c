#include "analysis/PhaseLabel.h"

namespace probe {

std::string_view text(PhaseLabel label) {
  switch (label) {
    case PhaseLabel::NewPositionCommanded:
      return "new position commanded";
    case PhaseLabel::AntennaMoving:
      return "antenna moving";
    case PhaseLabel::SkippingSwitch:
      return "skipping this switch";
    case PhaseLabel::SettleWait:
      return "first 1.5/1.8 seconds after switch";
    case PhaseLabel::StayPut:
      return "3 arcsec stay-put test for 0.5 seconds";
    case PhaseLabel::RmsWait:
      return "waiting till t+2.0/2.3 seconds to start second test";
    case PhaseLabel::RmsWindow:
      return "0.6 arcsec rms test for 2 seconds";
  }
  return {};
}

}  // namespace probe
