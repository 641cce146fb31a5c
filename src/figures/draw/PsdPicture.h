#pragma once

#include <string>
#include <string_view>

#include "kit/response/DwellPsd.h"

namespace probe {

// The run's dwell spectrum, spectrum.svg: the azimuth and elevation power
// spectral densities against frequency, both scales logarithmic, 1 Hz
// marked (0 Hz, which no logarithmic scale shows, left out).
namespace psdPicture {
inline constexpr std::string_view fileName = "spectrum.svg";
// The gnuplot commands that draw it; for a spectrum with frequencies only.
std::string commands(const RunPsd& spectrum);
}  // namespace psdPicture

}  // namespace probe
