#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/run/RunMarker.h"
#include "kit/program/LogStart.h"

namespace probe {

// What one run gave, as its files tell it. The figures keep the digits the
// program printed ("NaN" for a run without switches); a figure the run never
// printed, because it ended before its summary, is empty.
struct RunResult {
  std::optional<int> status;  // none: the run is not complete
  std::optional<int> figuresStatus;
  std::string antennaType;  // as the report's header gives it
  std::string switchesTotal;
  std::string switchesConsidered;  // the count the averages divide by
  std::string meanAzimuth;
  std::string meanElevation;
  std::string positionAngle;
  std::string settleErrorAverage;  // simple average, shown on the console only
  std::string settleErrorRms;      // RMS of the squared values
  std::string windowRmsAverage;
  std::string windowRmsRms;
  std::string peakFailures;
  std::string stayPutFailures;
  std::string rmsFailures;
  // The settle times of the run's switches (its switches.csv): how many
  // switches settled, and their median, 90th percentile and largest, s.
  std::string settledSwitches;
  std::string settleTimeP50;
  std::string settleTimeP90;
  std::string settleTimeMax;
  // The spectrum of the run's dwells (its spectrum-bands.csv): segments,
  // RMS below and from 1 Hz, arcsec, and the peak's frequency, Hz.
  std::string dwellSegments;
  std::string rmsBelow1Hz;
  std::string rmsFrom1Hz;
  std::string peakFrequency;
  // Where the log starts (its log-start.csv), for its date and time.
  LogStart start;
  std::vector<std::string> failureLogLines;  // the run's own failure log
  std::string lastError;                     // the last line the run wrote on standard error
  bool hasReport = false;
  bool hasConsole = false;
  bool hasFigures = false;  // figures/index.html is there

  // Complete, and ended well (runEndedWell).
  bool endedWell() const { return runEndedWell(status, figuresStatus); }
};

}  // namespace probe
