/*
 * Turns a run's dwell spectrum into two CSV files and reads the one-row figures table back. Fields
 * are set through the column enums, so a value lands under its own name whatever the order of the
 * assignments. Writing starts from a folder and one spectrum, from which the figures of the second
 * table are also worked out.
 */
#include "kit/response/PowerDensityTables.h"

#include "text/files/NewTextFile.h"
#include "text/tables/CsvTableReader.h"
#include "text/tables/CsvValues.h"
#include "text/writing/PlainDecimal.h"

namespace probe {

void spectrumCsv::write(const std::string& path, const RunSpectrum& spectrum) {
  NewTextFile file(path);
  file << SpectrumRow::header();
  SpectrumRow row;
  // The count comes from frequency alone, so azimuth and elevation must hold at least as many
  // values.
  for (std::size_t k = 0; k < spectrum.frequency.size(); ++k) {
    row[SpectrumColumn::frequency] = roundedDecimal(spectrum.frequency[k]);
    row[SpectrumColumn::azimuth] = roundedDecimal(spectrum.azimuth[k]);
    row[SpectrumColumn::elevation] = roundedDecimal(spectrum.elevation[k]);
    file << row.record();
  }
  file.close();
}

SpectrumBandsRow spectrumBandsCsv::row(const DwellBands& bands) {
  SpectrumBandsRow row;
  row[SpectrumBandsColumn::segments] = std::to_string(bands.segments);
  row[SpectrumBandsColumn::rmsBelow1Hz] = roundedDecimal(bands.rmsBelow1Hz);
  row[SpectrumBandsColumn::rmsFrom1Hz] = roundedDecimal(bands.rmsFrom1Hz);
  row[SpectrumBandsColumn::peakFrequency] = roundedDecimal(bands.peakFrequency);
  return row;
}

void spectrumBandsCsv::write(const std::string& path, const DwellBands& bands) {
  NewTextFile file(path);
  file << SpectrumBandsRow::header() << row(bands).record();
  file.close();
}

std::optional<DwellBands> spectrumBandsCsv::read(const std::string& path) {
  auto table = CsvTableReader<SpectrumBandsColumn>::open(path);
  SpectrumBandsRow row;
  if (!table || !table->next(row)) return std::nullopt;
  const std::optional<double> segments = numberIn(row[SpectrumBandsColumn::segments]);
  // A negative count has no meaning as an unsigned size, so it is refused like an unreadable one;
  // a fraction would be cut off, 3.7 giving 3.
  if (!segments || *segments < 0) return std::nullopt;
  DwellBands bands;
  bands.segments = static_cast<std::size_t>(*segments);
  // Unlike the count, these figures may be none without spoiling the read.
  bands.rmsBelow1Hz = numberIn(row[SpectrumBandsColumn::rmsBelow1Hz]);
  bands.rmsFrom1Hz = numberIn(row[SpectrumBandsColumn::rmsFrom1Hz]);
  bands.peakFrequency = numberIn(row[SpectrumBandsColumn::peakFrequency]);
  // The table has one row.
  if (table->next(row) || table->broken()) return std::nullopt;
  return bands;
}

void writeSpectrumFiles(const std::string& folder, const RunSpectrum& spectrum) {
  // An empty folder gets no slash, as "/spectrum.csv" would name the root directory.
  const std::string prefix = folder.empty() ? std::string() : folder + "/";
  spectrumCsv::write(prefix + std::string(spectrumCsv::fileName), spectrum);
  spectrumBandsCsv::write(prefix + std::string(spectrumBandsCsv::fileName), bandsOf(spectrum));
}

}  // namespace probe
