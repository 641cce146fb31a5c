#pragma once

#include <limits>
#include <optional>

#include "analysis/AnalysisSink.h"
#include "output/AnalysisReport.h"
#include "output/PlotDataWriter.h"
#include "output/PlotScriptWriter.h"
#include "output/SwitchTable.h"

namespace probe {

// Hands each analysis event to the writers that take it.
class OutputSink : public AnalysisSink {
 public:
  OutputSink(AnalysisReport report, PlotDataWriter plotData, PlotScriptWriter plotScript,
             SwitchTable table)
      : report_(std::move(report)),
        plotData_(std::move(plotData)),
        plotScript_(std::move(plotScript)),
        table_(std::move(table)) {}

  void onSample(const PositionSample& sample, PhaseLabel label) override {
    plotData_.onSample(sample, label);
    if (sample.timeOfDay >= flushAt_) flushAfterSwitch();
  }
  void onSwitchStart(int switchNumber, double switchTime, double stepDistance) override {
    report_.onSwitchStart(switchNumber, switchTime, stepDistance);
    plotScript_.onSwitchStart(switchNumber, switchTime);
    // Half a millisecond early: the times are compared as the files print them.
    if (windowEnd_) flushAt_ = switchTime + *windowEnd_ - 0.0005;
  }
  void onSettle(const PositionSample& settleSample, double settleTime) override {
    report_.onSettle(settleSample, settleTime);
  }
  void onStayPutFailure(double secondsAfterSwitch) override {
    report_.onStayPutFailure(secondsAfterSwitch);
  }
  void onRms(double windowStart, double azRms, double elRms, double totalRms) override {
    report_.onRms(windowStart, azRms, elRms, totalRms);
  }
  void onVerdict(int switchNumber, bool peakPassed, bool rmsPassed) override {
    table_.onVerdict(switchNumber, peakPassed, rmsPassed);
  }

  // For a reader who follows the files while the log is still being
  // written: from now on what each file has buffered is written out once a
  // measured switch is over, at the first sample at the end of its RMS
  // window (`windowEnd` seconds after the switch) or later. Every byte
  // written is the same either way.
  void flushEachSwitch(double windowEnd) { windowEnd_ = windowEnd; }

  AnalysisReport& report() { return report_; }
  PlotDataWriter& plotData() { return plotData_; }
  PlotScriptWriter& plotScript() { return plotScript_; }
  SwitchTable& table() { return table_; }

 private:
  void flushAfterSwitch() {
    flushAt_ = std::numeric_limits<double>::infinity();
    report_.file().flush();
    plotData_.flush();
    plotScript_.flush();
    table_.flush();
  }

  AnalysisReport report_;
  PlotDataWriter plotData_;
  PlotScriptWriter plotScript_;
  SwitchTable table_;
  std::optional<double> windowEnd_;  // with flushEachSwitch
  double flushAt_ = std::numeric_limits<double>::infinity();
};

}  // namespace probe
