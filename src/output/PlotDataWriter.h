#pragma once

#include <memory>

#include "analysis/PhaseLabel.h"
#include "log/PositionSample.h"
#include "text/files/OutputFile.h"

namespace probe {

// "pointingProbePlot.dat": one line per sample with its time, the azimuth and
// elevation errors as commanded minus actual, the total error and the phase.
class PlotDataWriter {
 public:
  explicit PlotDataWriter(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}

  void onSample(const PositionSample& sample, PhaseLabel label);
  void close() { file_->close(); }
  // Writes what is buffered, for a reader who follows the file.
  void flush() { file_->flush(); }

 private:
  std::unique_ptr<OutputFile> file_;
};

}  // namespace probe
