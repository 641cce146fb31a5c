/*
 * Turns an analysis phase into the fixed text that names it. Two of the texts quote test limits,
 * and compile-time checks tie those digits to the shared limit texts.
 */
#include "analysis/PhaseLabel.h"

#include "analysis/SettlingLimits.h"

namespace probe {
namespace {

// The labels of the two tests name their limits, as SettlingLimits.h
// writes them.
constexpr std::string_view stayPutLabel = "3 arcsec stay-put test for 0.5 seconds";
// The offsets count characters: the peak limit starts the label and the duration follows the 27
// characters up to "for ". Rewording the label means recounting 27, or the build stops.
static_assert(stayPutLabel.substr(0, limits::peakText.size()) == limits::peakText);
static_assert(stayPutLabel.substr(27, limits::stayPutText.size()) == limits::stayPutText);

constexpr std::string_view rmsWindowLabel = "0.6 arcsec rms test for 2 seconds";
static_assert(rmsWindowLabel.substr(0, limits::rmsText.size()) == limits::rmsText);
static_assert(rmsWindowLabel.substr(24, limits::rmsWindowText.size()) == limits::rmsWindowText);

}  // namespace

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
      return stayPutLabel;
    case PhaseLabel::RmsWait:
      return "waiting till t+2.0/2.3 seconds to start second test";
    case PhaseLabel::RmsWindow:
      return rmsWindowLabel;
  }
  // Reached only by a value outside the enumeration, which gets an empty text.
  return {};
}

}  // namespace probe
