#include "output/PlotDataWriter.h"

#include "text/LayoutFormatter.h"

namespace probe {
namespace {

const Layout plotLine = Layout::parse("(f10.3,3f12.5,3x,a)");

}  // namespace

void PlotDataWriter::onSample(const PositionSample& sample, PhaseLabel label) {
  LayoutFormatter::write(*file_, plotLine,
                         {sample.timeOfDay, -sample.azOffset, -sample.elOffset, sample.totalOffset,
                          text(label)});
}

}  // namespace probe
