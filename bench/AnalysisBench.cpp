#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "analysis/AnalysisSink.h"
#include "analysis/AntennaTiming.h"
#include "analysis/SwitchDetector.h"
#include "analysis/SwitchSelection.h"
#include "log/SampleSource.h"

namespace probe {
namespace {

// An antenna switched 1.5 degrees in azimuth every 12 s, settling along a
// damped swing with a little ringing, sampled every 0.048 s: every phase of
// the analysis gets its share of samples, as in a real log.
std::vector<PositionSample> switchingSamples(std::size_t count) {
  std::vector<PositionSample> samples;
  samples.reserve(count + 1);
  const double el = 30.0;
  const double onAz = 225.0;
  const double offAz = onAz + 1.5 / std::cos(el * degreesToRadians);
  const int samplesPerDwell = 250;
  for (std::size_t i = 0; i <= count; ++i) {
    const double t = 43200.0 + 0.048 * static_cast<double>(i);
    const int dwell = static_cast<int>(i / samplesPerDwell);
    const double sinceSwitch = 0.048 * static_cast<double>(i % samplesPerDwell);
    const double commandedAz = dwell % 2 == 0 ? onAz : offAz;
    const double previousAz = dwell % 2 == 0 ? offAz : onAz;
    const double lag =
        dwell == 0 ? 0.0 : (previousAz - commandedAz) * std::exp(-sinceSwitch / 0.25);
    const double ringing = 2e-4 * std::exp(-sinceSwitch / 1.5) * std::sin(9.0 * sinceSwitch);
    samples.push_back(PositionSample::derive(t, commandedAz, el, commandedAz + lag + ringing,
                                             el + 0.5 * ringing));
  }
  return samples;
}

// Hands out the samples from memory, so that only the analysis is timed.
class MemorySource : public SampleSource {
 public:
  explicit MemorySource(const std::vector<PositionSample>& samples) : samples_(samples) {}

  bool readReference(PositionSample& sample) override {
    next_ = 0;
    return next(sample);
  }
  bool next(PositionSample& sample) override {
    if (next_ == samples_.size()) return false;
    sample = samples_[next_++];
    return true;
  }

 private:
  const std::vector<PositionSample>& samples_;
  std::size_t next_ = 0;
};

// Takes every event and does nothing with it, beyond keeping the compiler
// from dropping the work that produced it.
class NoSink : public AnalysisSink {
 public:
  void onSample(const PositionSample& sample, PhaseLabel label) override {
    benchmark::DoNotOptimize(sample.totalOffset);
    benchmark::DoNotOptimize(label);
  }
  void onSwitchStart(int, double, double) override {}
  void onSettle(const PositionSample&, double) override {}
  void onStayPutFailure(double) override {}
  void onRms(double, double, double, double totalRms) override {
    benchmark::DoNotOptimize(totalRms);
  }
  void onVerdict(int, bool, bool) override {}
};

// The switch detector and settling tests over 65536 samples; the counter
// gives the time per sample.
void BM_AnalysisPerSample(benchmark::State& state) {
  static const std::vector<PositionSample> samples = switchingSamples(1 << 16);
  const SwitchSelection all;
  NoSink sink;
  RunTotals totals;
  for (auto _ : state) {
    MemorySource source(samples);
    SwitchDetector::run(source, all, mainTiming, sink, totals);
    benchmark::DoNotOptimize(totals);
  }
  state.counters["per sample"] = benchmark::Counter(
      static_cast<double>(samples.size() - 1),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnalysisPerSample);

}  // namespace
}  // namespace probe
