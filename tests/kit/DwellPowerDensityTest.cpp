// The spectrum of the dwells on hand-made samples: sines whose peak and RMS
// are known, dwells too short for a segment, and the sampling rate from the
// median interval.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kit/response/DwellPowerDensity.h"
#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

constexpr std::size_t N = DwellPowerDensity::segmentLength;

// A sine of `amplitude` arcsec at `cycles` cycles per segment, sample n.
double sine(double amplitude, int cycles, std::size_t n) {
  return amplitude * std::sin(2 * std::numbers::pi * cycles * static_cast<double>(n) / N + 0.3);
}

// One dwell of `count` samples every 50 ms (20 Hz): azimuth a sine of 2
// arcsec at 8 cycles per segment (2.5 Hz), elevation one of 0.5 arcsec at 2
// (0.625 Hz).
void addSines(DwellPowerDensity& spectrum, std::size_t count) {
  for (std::size_t n = 0; n < count; ++n) {
    spectrum.addInterval(50);
    spectrum.addDwellSample(5 + sine(2, 8, n), -1 + sine(0.5, 2, n));
  }
  spectrum.endDwell();
}

TEST(DwellPowerDensity, SinesGiveTheirPeakAndTheirRms) {
  DwellPowerDensity spectrum;
  addSines(spectrum, 10 * N);
  const RunSpectrum run = spectrum.spectrum();
  EXPECT_EQ(run.segments, (10 * N - N) / (N / 2) + 1);
  ASSERT_EQ(run.frequency.size(), N / 2 + 1);
  EXPECT_DOUBLE_EQ(run.frequency[1], 20.0 / N);
  EXPECT_DOUBLE_EQ(run.frequency[N / 2], 10.0);
  const DwellBands bands = bandsOf(run);
  // The Hann window spreads a sine over its neighbours but keeps its power:
  // A²/2 over the band it lies in, the means removed.
  ASSERT_TRUE(bands.rmsBelow1Hz && bands.rmsFrom1Hz && bands.peakFrequency);
  EXPECT_NEAR(*bands.rmsBelow1Hz, 0.5 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(*bands.rmsFrom1Hz, 2 / std::sqrt(2.0), 1e-9);
  EXPECT_DOUBLE_EQ(*bands.peakFrequency, 2.5);
  // Each axis's spectrum peaks at its own sine.
  EXPECT_GT(run.elevation[2], run.elevation[3]);
  EXPECT_GT(run.azimuth[8], run.azimuth[7]);
  EXPECT_NEAR(run.azimuth[0], 0, 1e-20);
}

TEST(DwellPowerDensity, SegmentsStayWithinTheirDwell) {
  struct Case {
    const char* label;
    std::vector<std::size_t> dwells;  // samples in each
    std::size_t segments;
  };
  const Case cases[] = {
      {"shorter than a segment", {N - 1}, 0},
      {"two short dwells do not join", {N - 1, N - 1}, 0},
      {"exactly a segment", {N}, 1},
      {"a half segment more", {N + N / 2}, 2},
      {"one sample short of the third", {2 * N - 1}, 2},
      {"dwells apart", {N, 2 * N, N - 1}, 1 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DwellPowerDensity spectrum;
    for (const std::size_t count : c.dwells) addSines(spectrum, count);
    const RunSpectrum run = spectrum.spectrum();
    EXPECT_EQ(run.segments, c.segments);
    EXPECT_EQ(run.frequency.empty(), c.segments == 0);
    const DwellBands bands = bandsOf(run);
    EXPECT_EQ(bands.segments, c.segments);
    EXPECT_EQ(bands.rmsBelow1Hz.has_value(), c.segments > 0);
    EXPECT_EQ(bands.peakFrequency.has_value(), c.segments > 0);
  }
}

TEST(DwellPowerDensity, RateFromTheMedianInterval) {
  struct Case {
    std::vector<long long> intervals;
    double medianMs;
  };
  const Case cases[] = {
      {{50, 50, 60, 70}, 55},  // even count: the mean of the two middle ones
      {{70, 48, 49}, 49},
      {{48, 48, 1000, -3, 48}, 48},  // a gap and a step back do not move it
  };
  for (const Case& c : cases) {
    DwellPowerDensity spectrum;
    for (const long long ms : c.intervals) spectrum.addInterval(ms);
    for (std::size_t n = 0; n < N; ++n) spectrum.addDwellSample(sine(1, 3, n), 0);
    const RunSpectrum run = spectrum.spectrum();
    ASSERT_EQ(run.frequency.size(), N / 2 + 1);
    EXPECT_DOUBLE_EQ(run.frequency[1], 1000 / c.medianMs / N);
  }
}

}  // namespace
}  // namespace probe
