#pragma once

#include <string>
#include <string_view>

#include "kit/response/DwellPowerDensity.h"

namespace probe {

// The run's dwell spectrum, spectrum.svg: the azimuth and elevation power
// spectral densities against frequency, both scales logarithmic, 1 Hz
// marked (0 Hz, which no logarithmic scale shows, left out).
namespace spectrumPicture {
inline constexpr std::string_view fileName = "spectrum.svg";
// The gnuplot commands that draw it, titled after `runTitle` (fit for
// display), the frequency axis ending at the last frequency; for a spectrum
// with frequencies only.
std::string commands(std::string_view runTitle, const RunSpectrum& spectrum);
}  // namespace spectrumPicture

}  // namespace probe
