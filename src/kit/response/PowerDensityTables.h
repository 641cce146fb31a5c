#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "kit/response/DwellPowerDensity.h"
#include "text/tables/CsvColumns.h"
#include "text/tables/CsvRow.h"

namespace probe {

// A run's dwell spectrum for people's tools, beside its switches.csv: one
// row per frequency, header only without a segment (RFC 4180, units in the
// column names, numbers to 9 significant digits).
struct SpectrumColumn {
  enum Column : std::size_t { frequency, azimuth, elevation };
  static constexpr auto names = csvColumnNames<Column>({
      {frequency, "frequency_hz"},
      {azimuth, "azimuth_psd_arcsec2_per_hz"},
      {elevation, "elevation_psd_arcsec2_per_hz"},
  });
};
using SpectrumRow = CsvRow<SpectrumColumn>;

namespace spectrumCsv {
inline constexpr std::string_view fileName = "spectrum.csv";
void write(const std::string& path, const RunSpectrum& spectrum);
}  // namespace spectrumCsv

// The spectrum's figures, one row: the batch's summary takes them from here.
struct SpectrumBandsColumn {
  enum Column : std::size_t { segments, rmsBelow1Hz, rmsFrom1Hz, peakFrequency };
  static constexpr auto names = csvColumnNames<Column>({
      {segments, "dwell_segments"},
      {rmsBelow1Hz, "rms_below_1hz_arcsec"},
      {rmsFrom1Hz, "rms_from_1hz_arcsec"},
      {peakFrequency, "peak_frequency_hz"},
  });
};
using SpectrumBandsRow = CsvRow<SpectrumBandsColumn>;

namespace spectrumBandsCsv {
inline constexpr std::string_view fileName = "spectrum-bands.csv";
// The figures' row as the table writes it: empty fields where there are none.
SpectrumBandsRow row(const DwellBands& bands);
void write(const std::string& path, const DwellBands& bands);
// The figures of the table's one row; none for a file that is missing or
// not such a table.
std::optional<DwellBands> read(const std::string& path);
}  // namespace spectrumBandsCsv

// Both tables of a run's spectrum, in `folder` ("" for the working one).
void writeSpectrumFiles(const std::string& folder, const RunSpectrum& spectrum);

}  // namespace probe
