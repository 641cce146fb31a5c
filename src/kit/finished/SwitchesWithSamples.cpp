#include "kit/finished/SwitchesWithSamples.h"

#include "output/RunFileNames.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"

namespace probe {
namespace {

std::string_view existingPlotData() {
  if (!fileExists(runFiles::plotData)) {
    throw CommandError(std::string(runFiles::plotData) +
                       " is missing: the run's samples are needed for its switches");
  }
  return runFiles::plotData;
}

}  // namespace

SwitchesWithSamples::SwitchesWithSamples(const std::string& reportName,
                                         const std::optional<std::string>& inputName)
    : plotData_(existingPlotData()), windows_(plotData_), sequence_(reportName, inputName) {}

std::optional<SwitchRecord> SwitchesWithSamples::next() {
  std::optional<SwitchRecord> record = sequence_.next();
  if (!record) return record;
  // The plot data of the run has the sample that started the switch, at the
  // time the report gives; a plot data file of another run has not.
  samples_ = windows_.around(record->report.time.value, record->marks.from, record->marks.to);
  if (samples_.empty()) {
    throw CommandError(std::string(runFiles::plotData) + " is not of this run: it has no " +
                       "\"new position commanded\" sample at " + record->report.time.text +
                       " s, where the report has switch " + std::to_string(record->number));
  }
  return record;
}

void SwitchesWithSamples::readToEnd() {
  PlotSample sample;
  while (plotData_.next(sample)) {
  }
}

}  // namespace probe
