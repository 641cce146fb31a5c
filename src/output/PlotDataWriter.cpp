/*
 * Composes each sample's line directly in space reserved in the output file, so the reserved
 * length must cover the label and line end.
 */
#include "output/PlotDataWriter.h"

#include "output/PlotLine.h"

namespace probe {

void PlotDataWriter::onSample(const PositionSample& sample, PhaseLabel label) {
  const std::string_view labelText = text(label);
  char* const start = file_->reserve(plotLine::length(labelText.size()));
  // Azimuth and elevation change sign; the total is passed unchanged.
  file_->commit(plotLine::compose(start, sample.timeOfDay, -sample.azOffset, -sample.elOffset,
                                  sample.totalOffset, labelText));
  file_->endRecord(false);
}

}  // namespace probe
