#include "figures/MakeFigures.h"

#include <algorithm>
#include <thread>

#include "figures/command/FiguresOptions.h"
#include "figures/draw/Progress.h"
#include "figures/draw/SummaryChart.h"
#include "figures/draw/SwitchFigure.h"
#include "figures/page/RunPage.h"
#include "kit/gnuplot/GnuplotWorkers.h"
#include "kit/page/DisplayText.h"
#include "kit/run/PlotDataReader.h"
#include "kit/run/SampleWindows.h"
#include "kit/run/SwitchSequence.h"
#include "output/RunFileNames.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"
#include "text/files/Interruption.h"
#include "text/files/ScratchFolder.h"

namespace probe {
namespace {

// By default one gnuplot per core draws the pictures: this program only
// reads and hands out, which leaves the cores to them. Never more than one
// per picture.
int gnuplotCount(std::optional<int> asked, int switches) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::min(asked.value_or(std::min(cores, mostGnuplots)), switches);
}

void drawSwitches(const FinishedRun& run, std::optional<int> gnuplots, const std::string& folder,
                  RunPage& page) {
  if (!fileExists(runFiles::plotData)) {
    throw CommandError(std::string(runFiles::plotData) +
                       " is missing: the run's samples are "
                       "needed to draw its switches");
  }
  GnuplotWorkers gnuplot(gnuplotCount(gnuplots, run.switches), folder, switchFigure::preamble());
  PlotDataReader plotData(runFiles::plotData);
  SampleWindows windows(plotData);
  SwitchSequence sequence(run.reportName, run.inputName);
  SummaryChart chart(folder);
  Progress progress(run.switches);
  const std::string logName = displayText(run.inputName);
  std::string commands;
  while (const std::optional<SwitchRecord> record = sequence.next()) {
    stopIfInterrupted();
    // The plot data of the run has the sample that started the switch, at
    // the time the report gives; a plot data file of another run has not.
    const std::span<const PlotSample> samples =
        windows.around(record->report.time.value, record->marks.from, record->marks.to);
    if (samples.empty()) {
      throw CommandError(std::string(runFiles::plotData) + " is not of this run: it has no " +
                         "\"new position commanded\" sample at " + record->report.time.text +
                         " s, where the report has switch " + std::to_string(record->number));
    }
    commands.clear();
    switchFigure::append(commands, logName, *record, samples);
    gnuplot.send(commands);
    page.addRow(*record);
    chart.add(*record);
    progress.advance();
  }
  gnuplot.send(chart.commands(logName, run.summary));
  gnuplot.finish();
  chart.removeData();
  progress.finish();
}

}  // namespace

void makeFigures(const FinishedRun& run, std::optional<int> gnuplots) {
  ScratchFolder scratch{std::string(runFiles::figuresFolder)};
  RunPage page(scratch.path());
  if (run.switches > 0) drawSwitches(run, gnuplots, scratch.path(), page);
  page.write(run);
  stopIfInterrupted();
  scratch.putInPlace();
}

}  // namespace probe
