/*
 * Writes a run's dwell spectrum as two CSV files, joining the fields by hand, and reads the
 * one-row figures table back. bandFields fixes the order of that table's four fields, which must
 * agree with its headerLine and with the indexes used in read.
 */
#include "kit/response/SpectrumTables.h"

#include "text/files/NewTextFile.h"
#include "text/files/ReadTextLines.h"
#include "text/reading/FieldValue.h"
#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

std::string shown(const std::optional<double>& value) {
  return value ? roundedDecimal(*value) : std::string();
}

// An empty field is how shown writes a figure that is none, so it reads back as none.
std::optional<double> number(std::string_view field) {
  if (field.empty()) return std::nullopt;
  return realIn(field);
}

}  // namespace

std::array<std::string, 4> bandFields(const DwellBands& bands) {
  return {std::to_string(bands.segments), shown(bands.rmsBelow1Hz), shown(bands.rmsFrom1Hz),
          shown(bands.peakFrequency)};
}

void spectrumCsv::write(const std::string& path, const RunSpectrum& spectrum) {
  NewTextFile file(path);
  file << headerLine << "\r\n";
  for (std::size_t k = 0; k < spectrum.frequency.size(); ++k) {
    file << roundedDecimal(spectrum.frequency[k]) << "," << roundedDecimal(spectrum.azimuth[k]) << ","
         << roundedDecimal(spectrum.elevation[k]) << "\r\n";
  }
  file.close();
}

void spectrumBandsCsv::write(const std::string& path, const DwellBands& bands) {
  NewTextFile file(path);
  const std::array<std::string, 4> fields = bandFields(bands);
  file << headerLine << "\r\n"
       << fields[0] << "," << fields[1] << "," << fields[2] << "," << fields[3] << "\r\n";
  file.close();
}

void writeSpectrumFiles(const std::string& folder, const RunSpectrum& spectrum) {
  const std::string prefix = folder.empty() ? std::string() : folder + "/";
  spectrumCsv::write(prefix + std::string(spectrumCsv::fileName), spectrum);
  spectrumBandsCsv::write(prefix + std::string(spectrumBandsCsv::fileName), bandsOf(spectrum));
}

std::optional<DwellBands> spectrumBandsCsv::read(const std::string& path) {
  const std::vector<std::string> lines = readTextLines(path);
  // The header must match exactly, so a table with other columns or another order is refused
  // instead of being read into the wrong figures.
  if (lines.size() != 2 || lines[0] != headerLine) return std::nullopt;
  std::vector<std::string_view> fields;
  std::string_view row = lines[1];
  // Each pass cuts off the text before the next comma: "3,,0.5,1.25" gives "3", "" and "0.5", and
  // leaves "1.25" in row.
  for (std::size_t comma; (comma = row.find(',')) != std::string_view::npos;) {
    fields.push_back(row.substr(0, comma));
    row.remove_prefix(comma + 1);
  }
  // What follows the last comma is a field too, even when empty, so a row without a peak frequency
  // still has four.
  fields.push_back(row);
  if (fields.size() != 4) return std::nullopt;
  const std::optional<double> segments = number(fields[0]);
  if (!segments || *segments < 0) return std::nullopt;
  DwellBands bands;
  bands.segments = static_cast<std::size_t>(*segments);
  bands.rmsBelow1Hz = number(fields[1]);
  bands.rmsFrom1Hz = number(fields[2]);
  bands.peakFrequency = number(fields[3]);
  return bands;
}

}  // namespace probe
