/*
 * Turns each switch start into one complete gnuplot block, computed from the switch time and the
 * antenna's timing alone, so no sample is needed. Blocks follow one another in call order, and
 * finish() must come last because it closes the file.
 */
#include "output/PlotScriptWriter.h"

#include "analysis/SettlingLimits.h"
#include "output/GnuplotQuote.h"
#include "output/Layouts.h"
#include "output/PlotScriptLayout.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {

// The name is quoted once here because every block's title repeats it.
PlotScriptWriter::PlotScriptWriter(std::unique_ptr<OutputFile> file, const AntennaTiming& timing,
                                   std::string_view inputFile)
    : file_(std::move(file)), timing_(timing), quotedInput_(gnuplotQuote(inputFile)) {}

void PlotScriptWriter::onSwitchStart(int n, double t) {
  const double settle = t + timing_.settleTime;
  const double stayPutEnd = t + timing_.settleTime + limits::stayPut;
  const double windowStart = t + timing_.rmsWindowStart;
  const double windowEnd = t + timing_.rmsWindowStart + limits::rmsWindow;
  // One pair per entry of layout::marks, in the same order. The first two repeat one time and so
  // draw vertical lines; the last two span the RMS window and draw horizontal ones.
  const double markTimes[][2] = {{settle, settle},
                                 {stayPutEnd, stayPutEnd},
                                 {windowStart, windowEnd},
                                 {windowStart, windowEnd}};
  namespace layout = plotScriptLayout;
  OutputFile& f = *file_;
  // A place without fixed text writes nothing.
  auto fixedLine = [&](int place) {
    for (const layout::FixedLine& line : layout::fixedLines) {
      if (line.place == place) LayoutFormatter::write(f, layouts::text, {line.text});
    }
  };
  LayoutFormatter::write(f, layouts::text, {layout::banner});
  LayoutFormatter::write(f, layouts::numbered, {layout::numberLead, n});
  // A switch at 100.0 shows 99.50 to 107.50.
  LayoutFormatter::write(
      f, layouts::twoTimes,
      {layout::rangeLead, t - 0.5, layout::rangeMiddle, t + 7.5, layout::rangeEnd});
  // Places 0 to 2 are the three lines just written.
  for (int place = 3; place < layout::titlePlace; ++place) fixedLine(place);
  LayoutFormatter::write(f, layouts::title,
                         {layout::titleLead, quotedInput_, layout::titleTail, n, layout::titleEnd});
  for (std::size_t i = 0; i < layout::marks.size(); ++i) {
    LayoutFormatter::write(f, layouts::twoTimes,
                           {layout::markLead, markTimes[i][0], layout::marks[i].from,
                            markTimes[i][1], layout::marks[i].to});
  }
  // Resumes after the marks: 7 + 4 = 11, up to place 16.
  for (int place = layout::firstMarkPlace + static_cast<int>(layout::marks.size());
       place < layout::blockLines; ++place)
    fixedLine(place);
}

void PlotScriptWriter::finish() {
  LayoutFormatter::write(*file_, layouts::text, {plotScriptLayout::end});
  file_->close();
}

}  // namespace probe
