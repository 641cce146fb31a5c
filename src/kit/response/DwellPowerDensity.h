#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

namespace probe {

// A run's power spectrum of the pointing error while the antenna dwells
// (Welch's method): arcsec² per Hz at each frequency, for each axis.
struct RunSpectrum {
  std::size_t segments = 0;
  std::vector<double> frequency;  // Hz: k fs / N, k = 0 … N/2; empty without a segment
  std::vector<double> azimuth;
  std::vector<double> elevation;
};

// Its figures, from the sum of both axes' spectra; none without a segment.
struct DwellBands {
  std::size_t segments = 0;
  std::optional<double> rmsBelow1Hz;    // arcsec, over 0 < f < 1 Hz
  std::optional<double> rmsFrom1Hz;     // arcsec, over f >= 1 Hz
  std::optional<double> peakFrequency;  // Hz, k >= 1, the lowest of a tie
};
DwellBands bandsOf(const RunSpectrum& spectrum);

// Gathers the spectrum as the run's samples pass, holding no more than one
// segment's samples per axis however long the run: segments of N samples
// start every N/2 samples of a dwell while a whole one fits; each loses its
// mean, takes the periodic Hann window and is transformed (FFTW, planned
// once). The sampling rate is 1 / the median interval between consecutive
// samples of the whole run, in whole milliseconds.
class DwellPowerDensity {
 public:
  static constexpr std::size_t segmentLength = 64;
  static constexpr std::size_t segmentStep = segmentLength / 2;
  static constexpr std::size_t bins = segmentLength / 2 + 1;

  DwellPowerDensity();
  ~DwellPowerDensity();
  DwellPowerDensity(const DwellPowerDensity&) = delete;
  DwellPowerDensity& operator=(const DwellPowerDensity&) = delete;

  // The interval between two consecutive samples of the run, in ms.
  void addInterval(long long ms) { ++intervals_[ms]; }
  // The next sample of the current dwell.
  void addDwellSample(double azimuth, double elevation);
  // The current dwell ends; the next sample starts another.
  void endDwell() { held_ = 0; }

  RunSpectrum spectrum() const;

 private:
  void addSegment();

  std::map<long long, std::size_t> intervals_;  // how often each interval came
  std::array<double, segmentLength> azimuth_{};
  std::array<double, segmentLength> elevation_{};
  std::size_t held_ = 0;
  std::size_t segments_ = 0;
  std::array<double, bins> azimuthPower_{};  // Σ |X_k|² over the segments
  std::array<double, bins> elevationPower_{};
  struct Transform;
  Transform* transform_;
};

}  // namespace probe
