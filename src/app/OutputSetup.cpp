/*
 * Prepares the four outputs before the first sample is analysed. The report name is settled first
 * and stored in the options, then each file is opened and wrapped in its writer, with a console
 * line naming it. The finished writers are moved together into one OutputSink, which the analysis
 * writes through.
 */
#include "app/OutputSetup.h"

#include "app/Dialogue.h"
#include "output/FileUnits.h"
#include "output/Layouts.h"
#include "output/ReportName.h"
#include "output/RunFileNames.h"
#include "text/files/Files.h"
#include "text/reading/TextField.h"
#include "text/writing/FreeFormWriter.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

std::string askReportName(Console& console, const std::string& defaultName) {
  // Three items carry the "$": the answer is typed after the question.
  LayoutFormatter::write(console.out(), layouts::question,
                         {" Output file (<return>=", defaultName, ") ? "});
  // The whole line is taken, so a long name is not cut; trailing blanks go, and an answer of
  // blanks alone counts as <return>.
  const std::string answer(trimRight(dialogue::answer(console, std::string::npos)));
  return answer.empty() ? defaultName : answer;
}

void tellConsole(OutputFile& console, std::string_view line) {
  FreeFormWriter(console).beginRecord().addText(line).endRecord();
}

}  // namespace

OutputSink setUpOutputs(Console& console, RunOptions& options, const AntennaTiming& timing) {
  const std::string defaultName = defaultReportName(options.inputFile);
  // Without the dialogue nothing is asked: the name derived from the log's name stands.
  options.reportFile = options.interactive ? askReportName(console, defaultName) : defaultName;
  LayoutFormatter::write(console.out(), layouts::text,
                         {" Output file for analysis:    ", padTo(options.reportFile, 60)});

  // The report is given the console as well as its own file.
  AnalysisReport report(openFile(options.reportFile, unit::report), console.out());
  report.writeHeader(options.inputFile, options.antennaType);

  PlotDataWriter plotData(openFile(runFiles::plotData, unit::plotData));
  tellConsole(console.out(), "Output file for plots:       pointingProbePlot.dat");

  PlotScriptWriter plotScript(openFile(runFiles::plotScript, unit::plotScript), timing,
                              options.inputFile);
  tellConsole(console.out(), "Gnuplot style plotting file: pointingProbe.gnuplot");

  LayoutFormatter::write(console.out(), layouts::text,
                         {" Switch Pass/Fail results:    switch.failures"});
  SwitchTable table(openFile(runFiles::switchTable, unit::switchTable));
  table.writeHeader();

  // The local writers are given up here and must not be used afterwards.
  return OutputSink(std::move(report), std::move(plotData), std::move(plotScript),
                    std::move(table));
}

}  // namespace probe
