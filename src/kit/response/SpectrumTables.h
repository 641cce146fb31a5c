#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "kit/response/DwellSpectrum.h"

namespace probe {

// A run's dwell spectrum for people's tools, beside its switches.csv: one
// row per frequency, header only without a segment (RFC 4180, units in the
// column names, numbers to 9 significant digits).
namespace spectrumCsv {
inline constexpr std::string_view fileName = "spectrum.csv";
inline constexpr std::string_view headerLine =
    "frequency_hz,azimuth_psd_arcsec2_per_hz,elevation_psd_arcsec2_per_hz";
void write(const std::string& path, const RunSpectrum& spectrum);
}  // namespace spectrumCsv

// The spectrum's figures, one row: the batch's summary takes them from here.
namespace spectrumBandsCsv {
inline constexpr std::string_view fileName = "spectrum-bands.csv";
inline constexpr std::string_view headerLine =
    "dwell_segments,rms_below_1hz_arcsec,rms_from_1hz_arcsec,peak_frequency_hz";
void write(const std::string& path, const DwellBands& bands);
// The fields of the row after the header as written; none for a file that
// is missing or not such a table.
std::optional<DwellBands> read(const std::string& path);
}  // namespace spectrumBandsCsv

// Both tables of a run's spectrum, in `folder` ("" for the working one).
void writeSpectrumFiles(const std::string& folder, const RunSpectrum& spectrum);

// The figures' fields as the tables write them: segments, then the three
// figures, empty where there are none.
std::array<std::string, 4> bandFields(const DwellBands& bands);

}  // namespace probe
