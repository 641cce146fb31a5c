/*
 * Turns each line of the plot data into a PlotSample, refusing lines that do not have the
 * analysis's columns and one of its phase labels. next() fills the caller's sample and then shows
 * it to the observer, if one is set, before returning.
 */
#include "kit/finished/PlotDataReader.h"

#include <algorithm>

#include "analysis/PhaseLabel.h"
#include "kit/finished/PrintedMilliseconds.h"
#include "output/FileUnits.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"
#include "text/reading/TextField.h"

namespace probe {
namespace {

constexpr PhaseLabel labels[] = {
    PhaseLabel::NewPositionCommanded,
    PhaseLabel::AntennaMoving,
    PhaseLabel::SkippingSwitch,
    PhaseLabel::SettleWait,
    PhaseLabel::StayPut,
    PhaseLabel::RmsWait,
    PhaseLabel::RmsWindow,
};

bool isPhaseLabel(std::string_view label) {
  return std::any_of(std::begin(labels), std::end(labels),
                     [&](PhaseLabel known) { return text(known) == label; });
}

}  // namespace

PlotDataReader::PlotDataReader(std::string_view name)
    : file_(openForReading(name, unit::plotData, OnFailure::throwError)) {}

bool PlotDataReader::next(PlotSample& sample) {
  std::string_view line;
  if (!file_->takeLine(line)) return false;
  ++line_;
  constexpr std::size_t width = plotLine::numbersWidth;
  // The length test comes first: it keeps the substr calls within the line and means that the
  // label has at least one character.
  const bool laidOut =
      line.size() > plotLine::labelStart && isBlank(line.substr(width, plotLine::labelGap));
  const std::string_view label = laidOut ? line.substr(plotLine::labelStart) : std::string_view();
  // The time has three decimals: read exactly, it gives the double that
  // reading it as a real would.
  const auto ms = laidOut ? millisecondsIn(line.substr(0, plotLine::timeWidth)) : std::nullopt;
  if (!ms || !isPhaseLabel(label)) {
    throw CommandError(file_->name() + ", line " + std::to_string(line_) +
                       ": not a line of the analysis's plot data");
  }
  sample.timeMs = *ms;
  // millisecondsIn lets through at most 15 digits, which a double holds exactly, so the division
  // is the only rounding: 43215120 gives 43215.12.
  sample.time = static_cast<double>(*ms) / 1000;
  std::copy_n(line.data(), width, sample.numbers.data());
  sample.switchSample = label == text(PhaseLabel::NewPositionCommanded);
  // The observer is called last, when all fields are set; a refused line never reaches it.
  if (observer_) observer_->onSample(sample);
  return true;
}

}  // namespace probe
