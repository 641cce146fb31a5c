/*
 * Formats the figures and totals of a finished run as text for the report and the console. The
 * public methods each write a group of lines, and both outputs go through the same private
 * helpers, so a change to a helper shows in both. The writer keeps only references to its inputs,
 * which must outlive it, and it reads their values at the moment of each call.
 */
#include "output/SummaryWriter.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "analysis/SettlingLimits.h"
#include "output/Layouts.h"
#include "output/ReportPhrases.h"
#include "text/writing/FreeFormWriter.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

// Nearest integer, halves away from zero. A value that is not finite or does
// not fit in 32 bits becomes the most negative integer, which no field of the
// Report line can hold, so that it prints as asterisks.
std::int32_t rounded(double value) {
  // 2.5 becomes 3 and -2.5 becomes -3.
  const double r = std::round(value);
  // The test is negated so that NaN, which fails every comparison, takes this branch too. Checking
  // before the cast matters, as converting an out-of-range double to an integer is undefined.
  if (!(r >= -2147483647.0 && r <= 2147483647.0)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

// Free-form output puts a blank in front of the text, so callers pass the text without it.
void line(OutputFile& out, std::string_view text) {
  FreeFormWriter(out).beginRecord().addText(text).endRecord();
}

void considered(FreeFormWriter& w, std::string_view label) {
  w.beginRecord()
      .addText(reportPhrases::only)
      .addText(label)
      .addText(reportPhrases::considered)
      .endRecord();
}

}  // namespace

// Uses the text layout instead of line(), whose free-form record would begin with a blank.
void SummaryWriter::heading(OutputFile& report) const {
  LayoutFormatter::write(report, layouts::text, {reportPhrases::summaryRule});
  LayoutFormatter::write(report, layouts::text, {reportPhrases::summaryHeading});
}

void SummaryWriter::counts(OutputFile& out) const {
  FreeFormWriter w(out);
  w.beginRecord()
      .addText(reportPhrases::thereAre)
      .addInteger(totals_.switchCount)
      .addText(reportPhrases::switchesInTotal)
      .endRecord();
  // Padded to three characters, so the sentence has the same length for either label.
  const std::string_view on = "ON ";
  const std::string_view off = "OFF";
  // The label depends on which parity is on source: with evenSwitchesOn set, oddOnly prints "OFF"
  // and evenOnly prints "ON ". With neither selection, no such line appears.
  if (selection_.oddOnly) considered(w, figures_.evenSwitchesOn ? off : on);
  if (selection_.evenOnly) considered(w, figures_.evenSwitchesOn ? on : off);
}

void SummaryWriter::reportFigures(OutputFile& report) const {
  position(report);
  settleError(report, figures_.settleRms);
  windowRms(report, figures_.rmsOfRms);
  // The report's line needs a full stop that the shared phrase lacks; the temporary string lives
  // until the call returns.
  failures(report, std::string(reportPhrases::peakFailures) + ".");
  reportLine(report);
}

// Settle error and window RMS appear twice, first as plain means and then as root mean squares;
// the heading before each pair is what tells them apart.
void SummaryWriter::consoleFigures(OutputFile& console) const {
  position(console);
  line(console, reportPhrases::simpleAverage);
  settleError(console, figures_.meanSettleError);
  windowRms(console, figures_.meanRms);
  line(console, reportPhrases::squaredAverage);
  settleError(console, figures_.settleRms);
  windowRms(console, figures_.rmsOfRms);
  failures(console, reportPhrases::peakFailures);
  reportLine(console);
  // Column heading for the Report line just above, so it has to follow reportLine() directly and
  // keep its spacing.
  LayoutFormatter::write(console, layouts::text, {"           AZ EL    PA    3\"peak F .6\"rms F"});
}

void SummaryWriter::advice(OutputFile& console, std::string_view antennaType,
                           std::string_view inputFile) const {
  line(console, " ");
  line(console, "If total position error or total position rms are far too large,");
  line(console, "repeat the analysis with a smaller number of switches, e.g.:");
  // Builds a command to copy, suggesting one switch fewer than this run counted: after 12 switches
  // it ends in "noplot 11".
  FreeFormWriter(console)
      .beginRecord()
      .addText("pointingRecoveryProbe ")
      .addText(antennaType)
      .addText(" ")
      .addText(inputFile)
      .addText(" noplot ")
      .addInteger(totals_.switchCount - 1)
      .endRecord();
  line(console, " ");
}

void SummaryWriter::closingNotes(OutputFile& console) const {
  // The file names are spelled out in these texts, so renaming one in runFiles means changing it
  // here as well.
  line(console, "Individual switch results are in: switch.failures");
  line(console, "To graphically visualize the results execute:  gnuplot pointingProbe.gnuplot");
}

void SummaryWriter::gnuplotNotice(OutputFile& console, bool plot) const {
  line(console, plot ? "Executing gnuplot (to stop press ctrl-C) ..." : " ");
}

void SummaryWriter::position(OutputFile& out) const {
  LayoutFormatter::write(out, layouts::meanPosition,
                         {reportPhrases::meanPosition, figures_.meanAz, figures_.meanEl});
}

void SummaryWriter::settleError(OutputFile& out, double value) const {
  LayoutFormatter::write(out, layouts::error,
                         {reportPhrases::settleError, timing_.settleTime, " seconds =    ", value});
}

// The window's end is derived from its start, with the same sum that the plot script uses for its
// marks.
void SummaryWriter::windowRms(OutputFile& out, double value) const {
  const double start = timing_.rmsWindowStart;
  LayoutFormatter::write(
      out, layouts::rms,
      {reportPhrases::windowRms, start, " <= t <=", start + limits::rmsWindow, " sec =", value});
}

// Only the peak line's ending varies between report and console, so the caller supplies it.
void SummaryWriter::failures(OutputFile& out, std::string_view peakEnding) const {
  FreeFormWriter w(out);
  w.beginRecord().addInteger(totals_.peakFailures).addText(peakEnding).endRecord();
  w.beginRecord()
      .addInteger(totals_.stayPutFailures)
      .addText(reportPhrases::stayPutFailures)
      .endRecord();
  w.beginRecord().addInteger(totals_.rmsFailures).addText(reportPhrases::rmsFailures).endRecord();
}

// Position and angle are rounded to whole numbers, while the two RMS figures go to the layout
// unrounded, each followed by its failure count.
void SummaryWriter::reportLine(OutputFile& out) const {
  LayoutFormatter::write(
      out, layouts::reportLine,
      {reportPhrases::reportLine, rounded(figures_.meanAz), rounded(figures_.meanEl),
       rounded(totals_.positionAngle), figures_.settleRms, totals_.stayPutFailures,
       figures_.rmsOfRms, totals_.rmsFailures});
}

}  // namespace probe
