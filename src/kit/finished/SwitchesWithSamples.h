#pragma once

#include <optional>
#include <span>

#include "kit/finished/FinishedRun.h"
#include "kit/finished/PlotDataReader.h"
#include "kit/finished/SampleWindows.h"
#include "kit/finished/SwitchRecord.h"
#include "kit/finished/SwitchSequence.h"

namespace probe {

// The measured switches of a finished run, one at a time, each with the
// plot data's samples around it (SampleWindows), from one reading of the
// run's files: the report, the plot script, the switch table and the plot
// data side by side.
class SwitchesWithSamples {
 public:
  // The run whose report is `reportName`, of the log `inputName` (none: the
  // report's own). Throws CommandError when the run has no plot data.
  SwitchesWithSamples(const std::string& reportName, const std::optional<std::string>& inputName);
  explicit SwitchesWithSamples(const FinishedRun& run)
      : SwitchesWithSamples(run.reportName, run.inputName) {}

  const std::string& antennaType() const { return sequence_.antennaType(); }

  // `observer` sees every sample of the plot data as it is read, before the
  // first call of next(); readToEnd() lets it see those after the last switch.
  void observeSamples(PlotSampleObserver& observer) { plotData_.observeWith(&observer); }
  void readToEnd();

  // The next switch; none after the last. Throws CommandError where the
  // files disagree, the plot data among them. `samples` stays valid until
  // the next call.
  std::optional<SwitchRecord> next();
  std::span<const PlotSample> samples() const { return samples_; }

 private:
  PlotDataReader plotData_;
  SampleWindows windows_;
  SwitchSequence sequence_;
  std::span<const PlotSample> samples_;
};

}  // namespace probe
