#include "output/AnalysisReport.h"

#include "output/Layouts.h"
#include "text/writing/FreeFormWriter.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

// The warning fires from 1.5 + 0.02 on, 0.02 taken in single precision.
constexpr double warningDistance = 1.5 + static_cast<double>(0.02f);

}  // namespace

void AnalysisReport::writeHeader(std::string_view inputFile, std::string_view antennaType) {
  FreeFormWriter report(*file_);
  report.beginRecord().addText("Input file:  ").addText(inputFile).endRecord();
  report.beginRecord().addText("Antena type: ").addText(antennaType).endRecord();
}

void AnalysisReport::onSwitchStart(int switchNumber, double switchTime, double stepDistance) {
  const float distance = static_cast<float>(stepDistance);
  LayoutFormatter::write(*file_, layouts::text, {"====================================== "});
  LayoutFormatter::write(*file_, layouts::numbered, {"#switch ", switchNumber});
  LayoutFormatter::write(*file_, layouts::switchTime,
                         {"Switch time = ", switchTime, "   Aprox. distance (deg)=", distance});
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
  LayoutFormatter::write(*file_, layouts::position, {"Azimuth =   ", s.commandedAz});
  LayoutFormatter::write(*file_, layouts::position, {"Elevation = ", s.commandedEl});
  LayoutFormatter::write(*file_, layouts::error,
                         {"Az position error after", settleTime, " seconds =    ", -s.azOffset});
  LayoutFormatter::write(*file_, layouts::error,
                         {"EL position error after", settleTime, " seconds =    ", -s.elOffset});
  LayoutFormatter::write(*file_, layouts::error,
                         {"Total Position Error after", settleTime, " seconds = ", s.totalOffset});
}

void AnalysisReport::onStayPutFailure(double secondsAfterSwitch) {
  LayoutFormatter::write(*file_, layouts::text, {"3 arcsec test for 0.5 seconds failed :"});
  LayoutFormatter::write(*file_, layouts::stayPut, {secondsAfterSwitch});
}

void AnalysisReport::onRms(double windowStart, double azRms, double elRms, double totalRms) {
  const double windowEnd = windowStart + 2.0;
  LayoutFormatter::write(
      *file_, layouts::rms,
      {"Az pos RMS for", windowStart, " <= t <=", windowEnd, " sec =        ", azRms});
  LayoutFormatter::write(
      *file_, layouts::rms,
      {"EL pos RMS for", windowStart, " <= t <=", windowEnd, " sec =        ", elRms});
  LayoutFormatter::write(
      *file_, layouts::rms,
      {"Total position RMS for", windowStart, " <= t <=", windowEnd, " sec =", totalRms});
}

}  // namespace probe
