#pragma once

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
  }
  void onSwitchStart(int switchNumber, double switchTime, double stepDistance) override {
    report_.onSwitchStart(switchNumber, switchTime, stepDistance);
    plotScript_.onSwitchStart(switchNumber, switchTime);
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

  // Writes what each file has buffered, for a reader who follows them.
  void flushFiles() {
    report_.file().flush();
    plotData_.flush();
    plotScript_.flush();
    table_.flush();
  }

  AnalysisReport& report() { return report_; }
  PlotDataWriter& plotData() { return plotData_; }
  PlotScriptWriter& plotScript() { return plotScript_; }
  SwitchTable& table() { return table_; }

 private:
  AnalysisReport report_;
  PlotDataWriter plotData_;
  PlotScriptWriter plotScript_;
  SwitchTable table_;
};

}  // namespace probe
