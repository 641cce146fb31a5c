#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/finished/Printed.h"
#include "text/files/LineInput.h"

namespace probe {

// One measured switch's block of the analysis report. A switch that the end
// of the log cut short has only the blocks written before the cut.
struct ReportSwitch {
  std::string numberField;  // as printed: four columns, "****" when wider
  Printed time;             // switch time, s
  Printed step;             // commanded step, degrees
  bool settled = false;     // the errors at the settle time were written
  Printed azimuth;          // commanded at the settle time, degrees
  Printed elevation;
  Printed azError;  // at the settle time, arcsec, commanded minus actual
  Printed elError;
  Printed totalError;
  std::optional<Printed> stayPutFailure;  // seconds after the switch when the check gave up
  bool windowed = false;                  // the RMS over the window was written
  Printed azRms;                          // arcsec
  Printed elRms;
  Printed totalRms;
};

// The report's summary block, as it gives the figures.
struct ReportSummary {
  std::string antennaType;  // from the header: "Main" or "OBX "
  std::string switchesInTotal;
  std::string onlyConsidered;  // "ON" or "OFF" for an odd- or even-only run, else empty
  Printed meanAzimuth;         // degrees
  Printed meanElevation;
  std::string settleLabel;  // "Total position error after 1.5 seconds"
  Printed settleError;      // RMS over the switches, arcsec
  std::string rmsLabel;     // "Total position RMS for 2.0 <= t <= 4.0 sec"
  Printed rms;              // RMS of the windows' RMS, arcsec
  std::string peakFailures;
  std::string stayPutFailures;
  std::string rmsFailures;
  std::string reportLine;  // "Report:  226 30 ..." with its column header's figures
};

// Reads the analysis report: its header, then one switch block after the
// other, then the summary block. Every line is checked against what the
// analysis writes.
class ReportReader {
 public:
  // Opens the report and reads its header.
  explicit ReportReader(std::string_view name);

  const std::string& inputName() const { return inputName_; }
  const std::string& antennaType() const { return antennaType_; }

  // The next switch block; nothing once the summary block begins. Throws
  // CommandError for a report without a summary or with lines the analysis
  // does not write.
  std::optional<ReportSwitch> next();
  // The summary block, once next() has given nothing, line by line into
  // `summary`, so that what was read stays there should a line be refused.
  void summary(ReportSummary& summary);
  ReportSummary summary() {
    ReportSummary whole;
    summary(whole);
    return whole;
  }
  // Passes over the switch blocks without looking at them, up to the
  // summary block; false when the report has none.
  bool skipToSummary();

 private:
  std::optional<std::string> take();
  std::string need(std::string_view what);
  [[noreturn]] void notOurs(std::string_view what) const;

  std::unique_ptr<LineInput> file_;
  long line_ = 0;
  std::optional<std::string> held_;  // a line read ahead, not yet taken
  std::string inputName_;
  std::string antennaType_;
};

// The summary block of a report that may be cut short, of another build or
// no report at all, as far as it is readable: what the batch shows of a run
// whatever state it was left in. A missing or unreadable file gives an
// empty summary; a line that is not the analysis's ends the reading.
ReportSummary readSummaryTolerantly(const std::string& reportFile);

}  // namespace probe
