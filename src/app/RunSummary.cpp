/*
 * Closes the files of a finished run, works out its figures once and writes them to the report and
 * the console. The log, plot files and table are closed first, while the report stays open until
 * its figures are in. One SummaryWriter serves both destinations, so they draw on the same
 * figures.
 */
#include "app/RunSummary.h"

#include "analysis/SummaryFigures.h"
#include "output/FailureLog.h"
#include "output/SummaryWriter.h"
#include "text/process/RunShellCommand.h"

namespace probe {

void RunSummary::summarize(const RunTotals& totals, const RunOptions& options,
                           const AntennaTiming& timing, PositionLogReader& reader,
                           OutputSink& outputs, OutputFile& console) {
  reader.close();
  outputs.plotData().close();
  outputs.plotScript().finish();
  outputs.table().close();

  const SwitchSelection selection = options.selection();
  const SummaryFigures figures = SummaryFigures::of(totals, selection);
  const SummaryWriter summary(totals, figures, selection, timing);
  // A reference into the sink's report: use it only before the report is closed below.
  OutputFile& report = outputs.report().file();

  summary.heading(report);
  summary.counts(report);
  summary.counts(console);
  summary.reportFigures(report);
  outputs.report().close();
  summary.consoleFigures(console);

  FailureLog::appendRun(totals.peakFailures, totals.stayPutFailures, totals.rmsFailures,
                        options.inputFile);
  if (figures.errorsFarTooLarge) summary.advice(console, options.antennaType, options.inputFile);

  summary.closingNotes(console);
  summary.gnuplotNotice(console, options.plot);
  // Run last, when the plot data and the script named here have been completed above.
  if (options.plot) runShellCommand("gnuplot pointingProbe.gnuplot");
}

}  // namespace probe
