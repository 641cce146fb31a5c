#include "output/PlotScriptWriter.h"

#include "output/GnuplotQuote.h"
#include "output/Layouts.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {

PlotScriptWriter::PlotScriptWriter(std::unique_ptr<OutputFile> file, const AntennaTiming& timing,
                                   std::string_view inputFile)
    : file_(std::move(file)), timing_(timing), quotedInput_(gnuplotQuote(inputFile)) {}

void PlotScriptWriter::onSwitchStart(int n, double t) {
  const double settle = t + timing_.settleTime;
  const double stayPutEnd = t + timing_.settleTime + 0.5;
  const double windowStart = t + timing_.rmsWindowStart;
  const double windowEnd = t + timing_.rmsWindowStart + 2;
  OutputFile& f = *file_;
  LayoutFormatter::write(f, layouts::text, {"#########################"});
  LayoutFormatter::write(f, layouts::numbered, {"# switch #", n});
  LayoutFormatter::write(f, layouts::twoTimes, {"set xrange [", t - 0.5, ":", t + 7.5, "]"});
  LayoutFormatter::write(f, layouts::text, {"set yrange [ -3: 3]"});
  LayoutFormatter::write(f, layouts::text, {"set xlabel \"UT time (sec)\""});
  LayoutFormatter::write(f, layouts::text, {"set ylabel \"Position offset (arcsec)\""});
  LayoutFormatter::write(f, layouts::title,
                         {"set title \"", quotedInput_, " --- switch #", n, "\""});
  LayoutFormatter::write(f, layouts::twoTimes,
                         {"set arrow from", settle, ",-3 to ", settle, ",3 nohead lt 0"});
  LayoutFormatter::write(f, layouts::twoTimes,
                         {"set arrow from", stayPutEnd, ",-3 to ", stayPutEnd, ",3 nohead lt 0"});
  LayoutFormatter::write(
      f, layouts::twoTimes,
      {"set arrow from", windowStart, ",0.6 to ", windowEnd, ",0.6 nohead lt 0"});
  LayoutFormatter::write(
      f, layouts::twoTimes,
      {"set arrow from", windowStart, ",-0.6 to ", windowEnd, ",-0.6 nohead lt 0"});
  LayoutFormatter::write(
      f, layouts::text,
      {"plot \"pointingProbePlot.dat\" using ($01):($02) axes x1y1 title \"Az cmd - "
       "on TE\" with lines lw  2 lt 3, \\"});
  LayoutFormatter::write(
      f, layouts::text,
      {"\"pointingProbePlot.dat\" using ($01):($03) title \"El cmd - on TE\" with "
       "lines lw  2 lt 1 , \\"});
  LayoutFormatter::write(
      f, layouts::text,
      {"\"pointingProbePlot.dat\" using ($01):($04) title \"Total position error\" "
       "with lines lw  2 lt 2"});
  LayoutFormatter::write(f, layouts::text, {"pause 1"});
  LayoutFormatter::write(f, layouts::text,
                         {"#pause -1 \"Hit return to continue and crtl-C to stop:\""});
  LayoutFormatter::write(f, layouts::text, {" "});
}

void PlotScriptWriter::finish() {
  LayoutFormatter::write(*file_, layouts::text, {"exit"});
  file_->close();
}

}  // namespace probe
