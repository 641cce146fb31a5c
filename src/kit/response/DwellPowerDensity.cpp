/*
 * Estimates the power spectrum of two-axis samples by averaging half-overlapping windowed
 * segments, then sums it up as two bands and a peak. Samples fill one buffer per axis; when 64 are
 * held, each axis's power joins a running sum and the later half moves to the front. Scaling waits
 * until the spectrum is asked for, because the sampling rate comes from the median of all
 * intervals gathered by then.
 */
#include "kit/response/DwellPowerDensity.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace probe {
namespace {

constexpr std::size_t N = DwellPowerDensity::segmentLength;

// The periodic Hann window, w_n = 0.5 - 0.5 cos(2 pi n / N).
const std::array<double, N>& hann() {
  static const std::array<double, N> window = [] {
    std::array<double, N> w{};
    for (std::size_t n = 0; n < N; ++n) {
      w[n] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(n) / N);
    }
    return w;
  }();
  return window;
}

// The median of the counted intervals (for an even count the mean of the
// two middle ones); none without intervals.
std::optional<double> medianOf(const std::map<long long, std::size_t>& counts) {
  std::size_t total = 0;
  for (const auto& [value, count] : counts) total += count;
  if (total == 0) return std::nullopt;
  // Places of the two middle values, counted from 0: 1 and 2 for four intervals, both 2 for five.
  // The map runs in ascending order, so with 10 ms and 20 ms counted twice each, low falls on 10,
  // high on 20, and the median is 15.
  const std::size_t low = (total - 1) / 2;
  const std::size_t high = total / 2;
  std::optional<long long> lowValue;
  std::size_t seen = 0;
  for (const auto& [value, count] : counts) {
    seen += count;
    if (!lowValue && seen > low) lowValue = value;
    if (seen > high) return (static_cast<double>(*lowValue) + static_cast<double>(value)) / 2;
  }
  return std::nullopt;
}

}  // namespace

// One real-to-complex transform of N points, planned once, with its arrays.
struct DwellPowerDensity::Transform {
  // The plan is bound to these two arrays, so they must be declared before it and freed after it.
  double* in = fftw_alloc_real(N);
  fftw_complex* out = fftw_alloc_complex(bins);
  fftw_plan plan = fftw_plan_dft_r2c_1d(static_cast<int>(N), in, out, FFTW_ESTIMATE);
  ~Transform() {
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
  }

  // Adds to the power given, so one sum can run over many segments. The mean goes before the
  // window is applied, since the window would spread a constant offset into the lowest bins. Both
  // axes use the same arrays, one after the other.
  void addPower(const std::array<double, N>& samples, std::array<double, bins>& power) {
    const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / N;
    for (std::size_t n = 0; n < N; ++n) in[n] = (samples[n] - mean) * hann()[n];
    fftw_execute(plan);
    for (std::size_t k = 0; k < bins; ++k)
      power[k] += out[k][0] * out[k][0] + out[k][1] * out[k][1];
  }
};

DwellPowerDensity::DwellPowerDensity() : transform_(new Transform) {}
DwellPowerDensity::~DwellPowerDensity() { delete transform_; }

void DwellPowerDensity::addDwellSample(double azimuth, double elevation) {
  azimuth_[held_] = azimuth;
  elevation_[held_] = elevation;
  if (++held_ < N) return;
  addSegment();
  // The next segment starts half a segment later.
  std::copy(azimuth_.begin() + segmentStep, azimuth_.end(), azimuth_.begin());
  std::copy(elevation_.begin() + segmentStep, elevation_.end(), elevation_.begin());
  // With 32 samples carried over, the next segment is full after 32 more; endDwell drops the
  // carried half by setting this to 0.
  held_ = N - segmentStep;
}

void DwellPowerDensity::addSegment() {
  transform_->addPower(azimuth_, azimuthPower_);
  transform_->addPower(elevation_, elevationPower_);
  ++segments_;
}

RunSpectrum DwellPowerDensity::spectrum() const {
  RunSpectrum spectrum;
  spectrum.segments = segments_;
  const std::optional<double> intervalMs = medianOf(intervals_);
  // A median of 0 ms would give no finite rate, so it leaves the lists empty as well, though the
  // segment count is kept.
  if (segments_ == 0 || !intervalMs || !(*intervalMs > 0)) return spectrum;
  const double fs = 1000 / *intervalMs;
  double windowPower = 0;
  for (const double w : hann()) windowPower += w * w;
  // Dividing by the window's summed squares makes up for the power it takes away. That sum is 24
  // for 64 points, so one segment at 100 ms intervals (10 Hz) gives 1/240.
  const double scale = 1 / (fs * windowPower * static_cast<double>(segments_));
  for (std::size_t k = 0; k < bins; ++k) {
    // The transform gives half of the spectrum, so a bin with a mirror image counts twice; k = 0
    // and k = 32 have none.
    const double doubled = k > 0 && k < N / 2 ? 2 : 1;
    spectrum.frequency.push_back(static_cast<double>(k) * fs / N);
    spectrum.azimuth.push_back(azimuthPower_[k] * scale * doubled);
    spectrum.elevation.push_back(elevationPower_[k] * scale * doubled);
  }
  return spectrum;
}

DwellBands bandsOf(const RunSpectrum& spectrum) {
  DwellBands bands;
  bands.segments = spectrum.segments;
  if (spectrum.frequency.size() < 2) return bands;
  // The frequencies are evenly spaced from 0, so the second is also the width of a bin. At 10 Hz
  // it is 0.15625 Hz, which puts k = 1 to 6 below 1 Hz and k = 7, at 1.09375 Hz, in the upper
  // band.
  const double df = spectrum.frequency[1];
  double below = 0;
  double from = 0;
  std::size_t peak = 1;
  // k = 0, at 0 Hz, is in neither band.
  for (std::size_t k = 1; k < spectrum.frequency.size(); ++k) {
    const double p = spectrum.azimuth[k] + spectrum.elevation[k];
    (spectrum.frequency[k] < 1 ? below : from) += p * df;
    if (p > spectrum.azimuth[peak] + spectrum.elevation[peak]) peak = k;
  }
  bands.rmsBelow1Hz = std::sqrt(below);
  bands.rmsFrom1Hz = std::sqrt(from);
  bands.peakFrequency = spectrum.frequency[peak];
  return bands;
}

}  // namespace probe
