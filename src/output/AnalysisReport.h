#pragma once

#include <memory>
#include <string_view>

#include "log/PositionSample.h"
#include "text/files/OutputFile.h"

namespace probe {

// The human-readable report: two header lines, then one block per measured
// switch. The run summary appends its block through `file()` and closes it.
class AnalysisReport {
 public:
  // A step larger than expected is also shown on `console`.
  AnalysisReport(std::unique_ptr<OutputFile> file, OutputFile& console)
      : file_(std::move(file)), console_(&console) {}

  void writeHeader(std::string_view inputFile, std::string_view antennaType);
  // The switch heading; a step larger than expected is also shown on the console.
  void onSwitchStart(int switchNumber, double switchTime, double stepDistance);
  void onSettle(const PositionSample& settleSample, double settleTime);
  void onStayPutFailure(double secondsAfterSwitch);
  void onRms(double windowStart, double azRms, double elRms, double totalRms);

  OutputFile& file() { return *file_; }
  void close() { file_->close(); }

 private:
  std::unique_ptr<OutputFile> file_;
  OutputFile* console_;
};

}  // namespace probe
