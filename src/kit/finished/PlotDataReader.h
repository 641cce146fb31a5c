#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "output/PlotLine.h"
#include "text/files/LineInput.h"

namespace probe {

// One line of the run's plot data: a sample with its errors.
struct PlotSample {
  static constexpr std::size_t numbersWidth = plotLine::numbersWidth;

  double time = 0;       // s
  long long timeMs = 0;  // the same, in whole milliseconds as printed
  // Time, azimuth, elevation and total error as the file prints them, for
  // gnuplot to read as they stand.
  std::array<char, numbersWidth> numbers{};
  bool switchSample = false;  // labelled "new position commanded"

  std::string_view numbersText() const { return {numbers.data(), numbers.size()}; }
};

// Sees every sample a PlotDataReader hands out, once each, in the file's
// order, whoever asked for it: what needs the whole run gathers it on the
// one reading of the plot data.
class PlotSampleObserver {
 public:
  virtual void onSample(const PlotSample& sample) = 0;

 protected:
  ~PlotSampleObserver() = default;
};

// Reads the plot data line by line. Every line is checked: the time, the
// columns and one of the analysis's phase labels.
class PlotDataReader {
 public:
  explicit PlotDataReader(std::string_view name);

  // From now on `observer` sees each sample read; none: no one does.
  void observeWith(PlotSampleObserver* observer) { observer_ = observer; }

  // The next sample; false at the end of the file. Throws CommandError for
  // a line that is not one of the analysis's plot data lines.
  bool next(PlotSample& sample);

 private:
  std::unique_ptr<LineInput> file_;
  long line_ = 0;
  PlotSampleObserver* observer_ = nullptr;
};

}  // namespace probe
