#pragma once

#include "kit/command/OptionTable.h"
#include "kit/settling/SettlingBand.h"
#include "kit/settling/SwitchSettling.h"

namespace probe {

// --band, which the batch and the figures command take alike, each into the
// member `band` (arcsec) of its settings.
template <class Settings>
Option<Settings> bandOption() {
  return {.longName = "--band",
          .value = decimal("ARCSEC", &Settings::band, 0, largestSettlingBand, defaultSettlingBand),
          .byDefault = "the peak limit",
          .help = "a switch has settled once it stays within this band, {limits}",
          .manual = "A plain decimal; see\n.BR SETTLING .\n"};
}

}  // namespace probe
