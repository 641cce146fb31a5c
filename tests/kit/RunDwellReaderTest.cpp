// The dwells' spectrum gathered from the samples as they pass, while the
// measured switches become known one by one, later than their samples (as
// the switches' reading looks ahead): the same spectrum as with every switch
// known from the start, from the right dwells.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "kit/response/RunDwellReader.h"

namespace probe {
namespace {

constexpr long long windowEndMs = 4000;
constexpr long long intervalMs = 50;
constexpr long long runEndMs = 40000;
// Labelled samples: the switches at 0 and 20 s are measured, the one at 10 s
// is not (its label ends the first dwell all the same).
const std::vector<long long> measured{0, 20000};
constexpr long long unmeasured = 10000;

std::vector<PlotSample> runSamples() {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> error(-3, 3);
  std::vector<PlotSample> samples;
  for (long long ms = 0; ms < runEndMs; ms += intervalMs) {
    PlotSample sample;
    char text[PlotSample::numbersWidth + 1];
    std::snprintf(text, sizeof text, "%10.3f%12.5f%12.5f%12.5f", static_cast<double>(ms) / 1000,
                  error(random), error(random), 1.0);
    std::copy_n(text, PlotSample::numbersWidth, sample.numbers.data());
    sample.timeMs = ms;
    sample.time = static_cast<double>(ms) / 1000;
    sample.switchSample = ms == measured[0] || ms == measured[1] || ms == unmeasured;
    samples.push_back(sample);
  }
  return samples;
}

// The run's samples seen one by one, each measured switch made known
// `lagMs` after its own sample (none: only once all have been seen).
RunSpectrum gathered(std::optional<long long> lagMs) {
  std::vector<long long> known;
  RunDwellReader reader(known, windowEndMs);
  std::size_t next = 0;
  for (const PlotSample& sample : runSamples()) {
    while (lagMs && next < measured.size() && measured[next] + *lagMs <= sample.timeMs) {
      known.push_back(measured[next++]);
    }
    reader.onSample(sample);
  }
  known.assign(measured.begin(), measured.end());
  reader.allSwitchesKnown();
  return reader.spectrum();
}

TEST(RunDwellReader, SwitchesKnownLateGiveTheSameSpectrum) {
  const RunSpectrum first = gathered(0);
  // After 4 s the first dwell has 119 samples (two segments), the unmeasured
  // label's samples none, and after 24 s the last dwell 319 (eight).
  EXPECT_EQ(first.segments, 2u + 8u);
  ASSERT_EQ(first.frequency.size(), DwellPowerDensity::bins);
  EXPECT_DOUBLE_EQ(first.frequency[1], 20.0 / DwellPowerDensity::segmentLength);

  const struct {
    const char* label;
    std::optional<long long> lagMs;
  } cases[] = {
      {"known one sample late", intervalMs},
      {"known within the window", 2000},
      {"known within the dwell", 6000},
      {"known after the next label", 12000},
      {"known only at the end", std::nullopt},
  };
  for (const auto& c : cases) {
    const RunSpectrum late = gathered(c.lagMs);
    EXPECT_EQ(late.segments, first.segments) << c.label;
    EXPECT_EQ(late.frequency, first.frequency) << c.label;
    EXPECT_EQ(late.azimuth, first.azimuth) << c.label;
    EXPECT_EQ(late.elevation, first.elevation) << c.label;
  }
}

}  // namespace
}  // namespace probe
