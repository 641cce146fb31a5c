/*
 * Turns the totals of a finished run into its closing text. The log and the per-switch files are
 * closed first, then the figures are derived from the totals and one writer phrases them for both
 * the report and the console. The report shows the root mean squares only, while the console shows
 * the plain averages as well. The report has to stay open until its last summary line is written;
 * the failure log, the advice and the optional gnuplot run come after it.
 */
#include "analysis/RunSummary.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "output/FailureLog.h"
#include "output/Layouts.h"
#include "text/files/Console.h"
#include "text/files/Shell.h"
#include "text/writing/FreeFormWriter.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

// Nearest integer, halves away from zero. A value that is not finite or does
// not fit in 32 bits becomes the most negative integer, which no field of the
// Report line can hold, so that it prints as asterisks.
std::int32_t rounded(double value) {
  const double r = std::round(value);
  // Written as a negated range test because NaN fails both comparisons and so lands here too. The
  // test must come before the cast, which is undefined for a value that does not fit.
  if (!(r >= -2147483647.0 && r <= 2147483647.0)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

// The figures of the summary. Nothing guards the divisor: a run without
// switches divides by zero and prints NaN or infinities.
struct Figures {
  // Settle error and window RMS are each averaged in two ways. Settle errors of 1 and 3 arcsec
  // over two switches give a mean of 2 and a root mean square of sqrt(10 / 2), about 2.24, so
  // large errors weigh more in the second.
  double meanAz, meanEl, meanSettleError, settleRms, meanRms, rmsOfRms;

  Figures(const RunTotals& t, std::int32_t n) {
    // Widened before dividing: a zero count then gives NaN or infinity, where an integer division
    // by zero would be undefined.
    const double d = n;
    meanAz = t.sumCommandedAz / d;
    meanEl = t.sumCommandedEl / d;
    meanSettleError = t.sumSettleError / d;
    settleRms = std::sqrt(t.sumSettleErrorSquared / d);
    meanRms = t.sumTotalRms / d;
    rmsOfRms = std::sqrt(t.sumTotalRmsSquared / d);
  }
};

// Holds the wording shared by the report and the console. Its methods change nothing in the
// writer, so each can be called for either file.
class SummaryWriter {
 public:
  SummaryWriter(const RunTotals& totals, const RunOptions& options, const AntennaTiming& timing)
      : totals_(totals), options_(options), timing_(timing) {
    // The antenna dwelt longer after switch 2 than after switch 1: the even
    // switches went to the ON position.
    const auto& t = totals.firstSwitchTimes;
    // With switches at 100, 110 and 130 s the dwells are 10 and 20 s, so the even switches are
    // labelled ON. Equal dwells label them OFF.
    const bool evenIsOn = t[2] - t[1] > t[1] - t[0];
    // Both labels are three characters wide, so the sentence keeps its length whichever one is
    // used.
    evenLabel_ = evenIsOn ? "ON " : "OFF";
    oddLabel_ = evenIsOn ? "OFF" : "ON ";
  }

  void counts(OutputFile& out) const {
    FreeFormWriter w(out);
    w.beginRecord()
        .addText("There are")
        .addInteger(totals_.switchCount)
        .addText(" ON and OFF source switch positions in total.")
        .endRecord();
    if (options_.oddOnly) considered(w, oddLabel_);
    if (options_.evenOnly) considered(w, evenLabel_);
  }

  void position(OutputFile& out, const Figures& f) const {
    LayoutFormatter::write(out, layouts::meanPosition, {"(Az,El) =", f.meanAz, f.meanEl});
  }

  // The value may be the plain mean or the root mean square; the text is the same for both, so the
  // caller has to print a heading where both appear.
  void settleError(OutputFile& out, double value) const {
    LayoutFormatter::write(
        out, layouts::error,
        {" Total position error after", timing_.settleTime, " seconds =    ", value});
  }

  void windowRms(OutputFile& out, double value) const {
    // The printed end is the start plus the window length of 2 s: 2 to 4 s for the main timing,
    // about 2.3 to 4.3 s for the compact one.
    const double start = timing_.rmsWindowStart;
    LayoutFormatter::write(
        out, layouts::rms,
        {" Total position RMS for", start, " <= t <=", start + 2, " sec =", value});
  }

  // The ending of the peak line is passed in because the report closes it with a full stop and the
  // console does not.
  void failures(OutputFile& out, std::string_view peakEnding) const {
    FreeFormWriter w(out);
    w.beginRecord().addInteger(totals_.peakFailures).addText(peakEnding).endRecord();
    w.beginRecord()
        .addInteger(totals_.stayPutFailures)
        .addText(" failed measurements of the 3 arcsec peak spec for 0.5 seconds")
        .endRecord();
    w.beginRecord()
        .addInteger(totals_.rmsFailures)
        .addText(" failed measurements of the 0.6 arcsec RMS spec.")
        .endRecord();
  }

  // Only the mean position and the position angle are rounded to integers; the two root mean
  // squares are passed on as doubles.
  void report(OutputFile& out, const Figures& f) const {
    LayoutFormatter::write(out, layouts::reportLine,
                           {rounded(f.meanAz), rounded(f.meanEl), rounded(totals_.positionAngle),
                            f.settleRms, totals_.stayPutFailures, f.rmsOfRms, totals_.rmsFailures});
  }

 private:
  static void considered(FreeFormWriter& w, std::string_view label) {
    w.beginRecord()
        .addText("Only ")
        .addText(label)
        .addText(" positions have been considered.")
        .endRecord();
  }

  // Held by reference, so the totals, options and timing must outlive the writer. The label views
  // point to string literals.
  const RunTotals& totals_;
  const RunOptions& options_;
  const AntennaTiming& timing_;
  std::string_view evenLabel_;
  std::string_view oddLabel_;
};

void line(std::string_view text) {
  FreeFormWriter(console::out()).beginRecord().addText(text).endRecord();
}

void advise(const RunTotals& totals, const RunOptions& options, const Figures& f) {
  // Ordered comparisons: a NaN figure never asks for advice.
  const double figure = f.settleRms >= f.rmsOfRms ? f.settleRms : f.rmsOfRms;
  // The larger figure decides: 4 and 12 arcsec give advice, 4 and 10 do not.
  if (!(figure > 10)) return;
  line(" ");
  line("If total position error or total position rms are far too large,");
  line("repeat the analysis with a smaller number of switches, e.g.:");
  // Suggests one switch fewer than this run accepted, so a run of 12 proposes 11.
  FreeFormWriter(console::out())
      .beginRecord()
      .addText("pointingRecoveryProbe ")
      .addText(options.antennaType)
      .addText(" ")
      .addText(options.inputFile)
      .addText(" noplot ")
      .addInteger(totals.switchCount - 1)
      .endRecord();
  line(" ");
}

}  // namespace

void RunSummary::summarize(const RunTotals& totals, const RunOptions& options,
                           const AntennaTiming& timing, PositionLogReader& reader,
                           OutputSink& outputs) {
  // The plot data and script are finished here, well before gnuplot may be started at the end. The
  // report stays open for the summary.
  reader.close();
  outputs.plotData().close();
  outputs.plotScript().finish();
  outputs.table().close();

  const SummaryWriter summary(totals, options, timing);
  OutputFile& report = outputs.report().file();
  OutputFile& console = console::out();

  LayoutFormatter::write(report, layouts::text, {"======================================"});
  LayoutFormatter::write(report, layouts::text, {"Summary results:"});
  summary.counts(report);
  summary.counts(console);

  // Integer division rounds down: with a parity selection, 7 accepted switches give a divisor of
  // 3.
  const std::int32_t divisor =
      options.oddOnly || options.evenOnly ? totals.switchCount / 2 : totals.switchCount;
  const Figures f(totals, divisor);

  summary.position(report, f);
  summary.settleError(report, f.settleRms);
  summary.windowRms(report, f.rmsOfRms);
  summary.failures(report, " failed measurements of the 3 arcsec peak spec.");
  summary.report(report, f);
  // The reference taken above must not be written to after this; the rest goes to the console and
  // the failure log.
  outputs.report().close();

  summary.position(console, f);
  line("Simple average:");
  summary.settleError(console, f.meanSettleError);
  summary.windowRms(console, f.meanRms);
  line("RMS of the squared values average (Zorb`s method):");
  summary.settleError(console, f.settleRms);
  summary.windowRms(console, f.rmsOfRms);
  summary.failures(console, " failed measurements of the 3 arcsec peak spec");
  summary.report(console, f);
  LayoutFormatter::write(console, layouts::text, {"           AZ EL    PA    3\"peak F .6\"rms F"});

  FailureLog::appendRun(totals.peakFailures, totals.stayPutFailures, totals.rmsFailures,
                        options.inputFile);
  advise(totals, options, f);

  line("Individual switch results are in: switch.failures");
  line("To graphically visualize the results execute:  gnuplot pointingProbe.gnuplot");
  // Comes last, once the report is closed and the run's failure counts are logged.
  if (options.plot) {
    line("Executing gnuplot (to stop press ctrl-C) ...");
    runCommand("gnuplot pointingProbe.gnuplot");
  } else {
    line(" ");
  }
}

}  // namespace probe
