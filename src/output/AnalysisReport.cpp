/*
 * Writes the report as records appended in the order of the calls, so the header has to come first
 * and each switch heading before the results that belong to it. Settle, stay-put and RMS records
 * carry no switch number; only their place under a heading ties them to a switch. The header uses
 * free-form records, the blocks fixed-column layouts. The object owns the report file but only
 * points to the console, which must outlive it.
 */
#include "output/AnalysisReport.h"

#include "analysis/SettlingLimits.h"
#include "output/Layouts.h"
#include "output/ReportPhrases.h"
#include "text/writing/FreeFormWriter.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

// The warning fires from 1.5 + 0.02 on, 0.02 taken in single precision.
constexpr double warningDistance = 1.5 + static_cast<double>(0.02f);

}  // namespace

void AnalysisReport::writeHeader(std::string_view inputFile, std::string_view antennaType) {
  FreeFormWriter report(*file_);
  report.beginRecord().addText(reportPhrases::inputFile).addText(inputFile).endRecord();
  report.beginRecord().addText(reportPhrases::antennaType).addText(antennaType).endRecord();
}

void AnalysisReport::onSwitchStart(int switchNumber, double switchTime, double stepDistance) {
  // Report and console both print this single-precision value, while the warning test uses the
  // full one.
  const float distance = static_cast<float>(stepDistance);
  LayoutFormatter::write(*file_, layouts::text, {reportPhrases::switchRule});
  LayoutFormatter::write(*file_, layouts::numbered, {reportPhrases::switchNumber, switchNumber});
  LayoutFormatter::write(
      *file_, layouts::switchTime,
      {reportPhrases::switchTime, switchTime, reportPhrases::stepDistance, distance});
  // 0.02f is slightly less than 0.02, so the limit lies just under 1.52: a step of 1.52 warns, one
  // of 1.51 does not, although the text speaks of 1.5.
  if (stepDistance >= warningDistance) {
    FreeFormWriter(*console_)
        .beginRecord()
        .addText("WARNING: distance > 1.5 deg:   dist =")
        .addReal(distance)
        .endRecord();
  }
}

// The errors are printed as commanded minus actual, the sense of the plot data.
void AnalysisReport::onSettle(const PositionSample& s, double settleTime) {
  LayoutFormatter::write(*file_, layouts::position, {reportPhrases::azimuth, s.commandedAz});
  LayoutFormatter::write(*file_, layouts::position, {reportPhrases::elevation, s.commandedEl});
  // An azOffset of 1.8, the actual azimuth ahead of the commanded one, is printed as -1.8000.
  LayoutFormatter::write(*file_, layouts::error,
                         {reportPhrases::azError, settleTime, " seconds =    ", -s.azOffset});
  LayoutFormatter::write(*file_, layouts::error,
                         {reportPhrases::elError, settleTime, " seconds =    ", -s.elOffset});
  // A root of squares has no direction, so this one is not negated.
  LayoutFormatter::write(*file_, layouts::error,
                         {reportPhrases::totalError, settleTime, " seconds = ", s.totalOffset});
}

void AnalysisReport::onStayPutFailure(double secondsAfterSwitch) {
  LayoutFormatter::write(*file_, layouts::text, {reportPhrases::stayPutFailed});
  LayoutFormatter::write(
      *file_, layouts::stayPut,
      {reportPhrases::stayPutTime, secondsAfterSwitch, reportPhrases::stayPutTimeEnd});
}

void AnalysisReport::onRms(double windowStart, double azRms, double elRms, double totalRms) {
  // Only the start is passed in; the end printed in all three labels follows from the shared
  // window length.
  const double windowEnd = windowStart + limits::rmsWindow;
  LayoutFormatter::write(
      *file_, layouts::rms,
      {reportPhrases::azRms, windowStart, " <= t <=", windowEnd, " sec =        ", azRms});
  LayoutFormatter::write(
      *file_, layouts::rms,
      {reportPhrases::elRms, windowStart, " <= t <=", windowEnd, " sec =        ", elRms});
  LayoutFormatter::write(
      *file_, layouts::rms,
      {reportPhrases::totalRms, windowStart, " <= t <=", windowEnd, " sec =", totalRms});
}

}  // namespace probe
