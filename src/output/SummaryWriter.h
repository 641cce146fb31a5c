#pragma once

#include <string_view>

#include "analysis/AntennaTiming.h"
#include "analysis/RunTotals.h"
#include "analysis/SummaryFigures.h"
#include "analysis/SwitchSelection.h"
#include "text/files/OutputFile.h"

namespace probe {

// The lines of a run's summary: the block at the end of the report and the
// console summary, which share most of their lines, then the advice and the
// closing notes of the console. Each method writes one group of lines; the
// run's end decides their order.
class SummaryWriter {
 public:
  SummaryWriter(const RunTotals& totals, const SummaryFigures& figures,
                const SwitchSelection& selection, const AntennaTiming& timing)
      : totals_(totals), figures_(figures), selection_(selection), timing_(timing) {}

  // The report's "Summary results:" heading.
  void heading(OutputFile& report) const;
  // How many switches, and which positions were considered.
  void counts(OutputFile& out) const;
  // The report's figures: position, root mean squares, failures, the Report line.
  void reportFigures(OutputFile& report) const;
  // The console's figures: as the report's, with the simple averages too and
  // a heading under the Report line.
  void consoleFigures(OutputFile& console) const;
  // How to repeat the analysis with fewer switches.
  void advice(OutputFile& console, std::string_view antennaType, std::string_view inputFile) const;
  // Where the results are, and how to see them.
  void closingNotes(OutputFile& console) const;
  // The notice that gnuplot starts; without plotting, a blank line instead.
  void gnuplotNotice(OutputFile& console, bool plot) const;

 private:
  void position(OutputFile& out) const;
  void settleError(OutputFile& out, double value) const;
  void windowRms(OutputFile& out, double value) const;
  void failures(OutputFile& out, std::string_view peakEnding) const;
  void reportLine(OutputFile& out) const;

  const RunTotals& totals_;
  const SummaryFigures& figures_;
  const SwitchSelection& selection_;
  const AntennaTiming& timing_;
};

}  // namespace probe
