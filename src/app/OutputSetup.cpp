#include "app/OutputSetup.h"

#include "app/Dialogue.h"
#include "output/Layouts.h"
#include "text/files/Console.h"
#include "text/files/Files.h"
#include "text/files/Units.h"
#include "text/reading/TextField.h"
#include "text/writing/FreeFormWriter.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

std::string askReportName(const std::string& defaultName) {
  // Three items carry the "$": the answer is typed after the question.
  LayoutFormatter::write(console::out(), layouts::question,
                         {" Output file (<return>=", defaultName, ") ? "});
  const std::string answer(trimRight(dialogue::answer(std::string::npos)));
  return answer.empty() ? defaultName : answer;
}

void tellConsole(std::string_view line) {
  FreeFormWriter(console::out()).beginRecord().addText(line).endRecord();
}

}  // namespace

std::string defaultReportName(std::string_view inputFile) {
  const std::string_view name = trimRight(inputFile);
  std::size_t keep = 1;
  for (std::size_t position = name.size(); position >= 2; --position) {
    if (name[position - 1] == '.') {
      keep = position;
      break;
    }
  }
  std::string report(name.substr(0, keep));
  report += "pchk";
  return report;
}

OutputSink setUpOutputs(RunOptions& options, const AntennaTiming& timing) {
  const std::string defaultName = defaultReportName(options.inputFile);
  options.reportFile = options.interactive ? askReportName(defaultName) : defaultName;
  LayoutFormatter::write(console::out(), layouts::text,
                         {" Output file for analysis:    ", padTo(options.reportFile, 60)});

  AnalysisReport report(openFile(options.reportFile, unit::report));
  report.writeHeader(options.inputFile, options.antennaType);

  PlotDataWriter plotData(openFile("pointingProbePlot.dat", unit::plotData));
  tellConsole("Output file for plots:       pointingProbePlot.dat");

  PlotScriptWriter plotScript(openFile("pointingProbe.gnuplot", unit::plotScript), timing,
                              options.inputFile);
  tellConsole("Gnuplot style plotting file: pointingProbe.gnuplot");

  LayoutFormatter::write(console::out(), layouts::text,
                         {" Switch Pass/Fail results:    switch.failures"});
  SwitchTable table(openFile("switch.failures", unit::switchTable));
  table.writeHeader();

  return OutputSink(std::move(report), std::move(plotData), std::move(plotScript),
                    std::move(table));
}

}  // namespace probe
