#pragma once

#include <optional>

#include "analysis/SettlingLimits.h"
#include "kit/finished/PlotScriptReader.h"
#include "kit/finished/ReportReader.h"
#include "kit/finished/SwitchTableReader.h"

namespace probe {

// Everything the run's files say about one measured switch: its marks from
// the plot script, its figures from the report and its verdicts from the
// switch table.
struct SwitchRecord {
  int number = 0;
  ScriptBlock marks;
  ReportSwitch report;
  std::optional<SwitchVerdicts> verdicts;  // none when the log ended before its RMS window did

  // The log ended before the switch was fully measured.
  bool cutShort() const { return !verdicts; }
  // Failed the 3 arcsec peak test. A switch cut short after its settle time
  // has no verdict in the table; its error at the settle time tells.
  bool peakFailed() const {
    return verdicts ? !verdicts->peakPassed
                    : report.settled && !(report.totalError.value <= limits::peak);
  }
  bool stayPutFailed() const { return report.stayPutFailure.has_value(); }
  bool rmsFailed() const { return verdicts && !verdicts->rmsPassed; }
  bool failed() const { return peakFailed() || stayPutFailed() || rmsFailed(); }
};

}  // namespace probe
