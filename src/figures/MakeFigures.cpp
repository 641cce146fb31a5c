/*
 * Makes a finished run's pictures, tables and page in a scratch folder and puts that folder in
 * place as the last step, which an exception on the way skips. The switches are gone through in
 * one loop, where each is measured once and the result goes to the table, the gnuplot workers, the
 * page and the charts. The charts of the whole run are sent after the loop, when they have been
 * given every switch.
 */
#include "figures/MakeFigures.h"

#include <algorithm>
#include <thread>

#include "analysis/AntennaTiming.h"
#include "figures/command/FiguresOptions.h"
#include "figures/draw/Progress.h"
#include "figures/draw/SettleHistogram.h"
#include "figures/draw/PowerDensityPicture.h"
#include "figures/draw/StepResponses.h"
#include "figures/draw/SummaryChart.h"
#include "figures/page/RunPage.h"
#include "kit/finished/SwitchesWithSamples.h"
#include "kit/gnuplot/GnuplotWorkers.h"
#include "kit/page/VisibleText.h"
#include "kit/picture/SwitchFigure.h"
#include "kit/response/RunDwellReader.h"
#include "kit/response/PowerDensityTables.h"
#include "kit/settling/SwitchMeasures.h"
#include "kit/settling/SwitchesCsv.h"
#include "output/RunFileNames.h"
#include "text/files/CommandError.h"
#include "text/files/ScratchFolder.h"
#include "text/process/Interruption.h"

namespace probe {
namespace {

// By default one gnuplot per core draws the pictures: this program only
// reads and hands out, which leaves the cores to them. Never more than one
// per picture.
int gnuplotCount(std::optional<int> asked, int switches) {
  // hardware_concurrency() may return 0 when the number of cores is unknown, which is raised to 1.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // The limit mostGnuplots holds for the default alone, while the number of switches limits both:
  // 16 asked for with 5 switches gives 5.
  return std::min(asked.value_or(std::min(cores, mostGnuplots)), switches);
}

void drawSwitches(const FinishedRun& run, const std::string& title, std::optional<int> gnuplots,
                  double band, const std::string& folder, RunPage& page,
                  SettleHistogram& histogram) {
  SwitchesWithSamples switches(run);
  GnuplotWorkers gnuplot(gnuplotCount(gnuplots, run.switches), folder, switchFigure::preamble());
  // The table is set up ahead of the dwell reader, which is built from its switch times and window
  // end.
  SwitchesCsv table(folder + "/" + std::string(SwitchesCsv::fileName), run.antennaType, band);
  // The dwells' spectrum is gathered on the same reading of the plot data.
  RunDwellReader dwells(table.switchTimesMs(), table.windowEndMs());
  // The reader is attached before the loop asks for the first switch, so that it is there from the
  // start of the reading.
  switches.observeSamples(dwells);
  SummaryChart chart(folder);
  StepResponses steps(folder);
  Progress progress(run.switches);
  const std::string logName = visibleText(title);
  std::string commands;
  while (const std::optional<SwitchRecord> record = switches.next()) {
    // Checked once per switch, so an interruption is noticed between two switches and not only at
    // the end.
    stopIfInterrupted();
    const SwitchMeasures measures =
        measuresOf(*record, switches.samples(), table.windowEndMs(), band);
    table.write(*record, measures);
    // One string serves all switches, so the commands of the switch before must be cleared out.
    commands.clear();
    switchFigure::append(commands, logName, *record, measures.settling, switches.samples());
    gnuplot.send(commands);
    page.addRow(*record, measures.settling, measures.response);
    steps.add(record->number, measures.step, measures.response);
    chart.add(*record);
    histogram.add(measures.settling);
    progress.advance();
  }
  table.close();
  // The order matters: the reader is told that no more switches come, the rest of the samples is
  // read, and only then is the spectrum taken.
  dwells.allSwitchesKnown();
  switches.readToEnd();
  const RunSpectrum spectrum = dwells.spectrum();
  writeSpectrumFiles(folder, spectrum);
  gnuplot.send(chart.commands(logName, run.summary));
  gnuplot.send(histogram.commands(logName, band));
  gnuplot.send(steps.commands(logName));
  if (!spectrum.frequency.empty()) gnuplot.send(spectrumPicture::commands(logName, spectrum));
  // The workers have to finish before the data of the chart and the step responses is removed, as
  // the commands sent to them may still be waiting to be drawn.
  gnuplot.finish();
  chart.removeData();
  steps.removeData();
  // The same condition as for sending the picture, so that the page and the folder agree.
  page.setSpectrumDrawn(!spectrum.frequency.empty());
  progress.finish();
}

}  // namespace

void makeFigures(const FinishedRun& run, const std::string& title, std::optional<int> gnuplots,
                 double band) {
  ScratchFolder scratch{std::string(runFiles::figuresFolder)};
  RunPage page(scratch.path());
  // Held here and not in drawSwitches(), which fills it, because the page reads it afterwards.
  SettleHistogram histogram(timingFor(run.antennaType).settleTime);
  if (run.switches > 0) {
    drawSwitches(run, title, gnuplots, band, scratch.path(), page, histogram);
  } else {
    // A run without switches has an empty table all the same.
    SwitchesCsv(scratch.path() + "/" + std::string(SwitchesCsv::fileName), run.antennaType, band)
        .close();
    writeSpectrumFiles(scratch.path(), RunSpectrum{});
  }
  // Without switches the histogram was never filled, so the page gets a null pointer in its place.
  page.write(run, title, run.switches > 0 ? &histogram : nullptr, band);
  // The last chance to stop before the finished folder is put in place.
  stopIfInterrupted();
  scratch.putInPlace();
}

}  // namespace probe
