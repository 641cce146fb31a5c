#include "output/PlotScriptWriter.h"

#include "output/gnuplotQuote.h"
#include "text/LayoutFormatter.h"

namespace probe {
namespace {

const Layout textLine = Layout::parse("(a,a)");
const Layout numberedLine = Layout::parse("(a,i4,a)");
const Layout twoTimesLine = Layout::parse("(a,f9.2,a,f9.2,a)");
const Layout titleLine = Layout::parse("(a,a,a,i4,a)");

}  // namespace

PlotScriptWriter::PlotScriptWriter(std::unique_ptr<OutputFile> file, const AntennaTiming& timing,
                                   std::string_view inputFile)
    : file_(std::move(file)), timing_(timing), quotedInput_(gnuplotQuote(inputFile)) {}

void PlotScriptWriter::onSwitchStart(int n, double t) {
  const double settle = t + timing_.settleTime;
  const double stayPutEnd = t + timing_.settleTime + 0.5;
  const double windowStart = t + timing_.rmsWindowStart;
  const double windowEnd = t + timing_.rmsWindowStart + 2;
  OutputFile& f = *file_;
  LayoutFormatter::write(f, textLine, {"#########################"});
  LayoutFormatter::write(f, numberedLine, {"# switch #", n});
  LayoutFormatter::write(f, twoTimesLine, {"set xrange [", t - 0.5, ":", t + 7.5, "]"});
  LayoutFormatter::write(f, textLine, {"set yrange [ -3: 3]"});
  LayoutFormatter::write(f, textLine, {"set xlabel \"UT time (sec)\""});
  LayoutFormatter::write(f, textLine, {"set ylabel \"Position offset (arcsec)\""});
  LayoutFormatter::write(f, titleLine, {"set title \"", quotedInput_, " --- switch #", n, "\""});
  LayoutFormatter::write(f, twoTimesLine,
                         {"set arrow from", settle, ",-3 to ", settle, ",3 nohead lt 0"});
  LayoutFormatter::write(f, twoTimesLine,
                         {"set arrow from", stayPutEnd, ",-3 to ", stayPutEnd, ",3 nohead lt 0"});
  LayoutFormatter::write(f, twoTimesLine,
                         {"set arrow from", windowStart, ",0.6 to ", windowEnd, ",0.6 nohead lt 0"});
  LayoutFormatter::write(f, twoTimesLine,
                         {"set arrow from", windowStart, ",-0.6 to ", windowEnd, ",-0.6 nohead lt 0"});
  LayoutFormatter::write(f, textLine,
                         {"plot \"pointingProbePlot.dat\" using ($01):($02) axes x1y1 title \"Az cmd - "
                          "on TE\" with lines lw  2 lt 3, \\"});
  LayoutFormatter::write(f, textLine,
                         {"\"pointingProbePlot.dat\" using ($01):($03) title \"El cmd - on TE\" with "
                          "lines lw  2 lt 1 , \\"});
  LayoutFormatter::write(f, textLine,
                         {"\"pointingProbePlot.dat\" using ($01):($04) title \"Total position error\" "
                          "with lines lw  2 lt 2"});
  LayoutFormatter::write(f, textLine, {"pause 1"});
  LayoutFormatter::write(f, textLine, {"#pause -1 \"Hit return to continue and crtl-C to stop:\""});
  LayoutFormatter::write(f, textLine, {" "});
}

void PlotScriptWriter::finish() {
  LayoutFormatter::write(*file_, textLine, {"exit"});
  file_->close();
}

}  // namespace probe
