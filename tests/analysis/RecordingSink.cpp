/*
 * Turns the calls of an analysis run into a list of events that a test can check as one string or
 * by kind. A callback appends one Event with the arguments it got and leaves the other fields at
 * their defaults, so the vector keeps the order of the calls. outline() later walks that vector
 * and spells it out through the two word() overloads, while all() copies out the events of one
 * kind. Neither changes the recording, so both can be used on the same run.
 */
#include "analysis/RecordingSink.h"

namespace probe::testkit {
namespace {

const char* word(PhaseLabel label) {
  switch (label) {
    case PhaseLabel::NewPositionCommanded:
      return "new";
    case PhaseLabel::AntennaMoving:
      return "moving";
    case PhaseLabel::SkippingSwitch:
      return "skip";
    case PhaseLabel::SettleWait:
      return "wait";
    case PhaseLabel::StayPut:
      return "stay";
    case PhaseLabel::RmsWait:
      return "rmswait";
    case PhaseLabel::RmsWindow:
      return "window";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a label is added without a word.
  return "?";
}

std::string word(const Event& e) {
  switch (e.kind) {
    case Event::Kind::sample:
      return word(e.label);
    case Event::Kind::switchStart:
      return "switch" + std::to_string(e.switchNumber);
    case Event::Kind::settle:
      return "settle";
    case Event::Kind::stayPutFailure:
      return "stayfail";
    case Event::Kind::rms:
      return "rms";
    case Event::Kind::verdict:
      return "verdict" + std::to_string(e.switchNumber) + "(" + (e.peakPassed ? "y" : "NO") + "," +
             (e.rmsPassed ? "y" : "NO") + ")";
  }
  return "?";
}

}  // namespace

void RecordingSink::onSample(const PositionSample& sample, PhaseLabel label) {
  events.push_back({.kind = Event::Kind::sample, .sample = sample, .label = label});
}

void RecordingSink::onSwitchStart(int switchNumber, double switchTime, double stepDistance) {
  events.push_back({.kind = Event::Kind::switchStart,
                    .switchNumber = switchNumber,
                    .values = {switchTime, stepDistance}});
}

void RecordingSink::onSettle(const PositionSample& settleSample, double settleTime) {
  events.push_back({.kind = Event::Kind::settle, .sample = settleSample, .values = {settleTime}});
}

void RecordingSink::onStayPutFailure(double secondsAfterSwitch) {
  events.push_back({.kind = Event::Kind::stayPutFailure, .values = {secondsAfterSwitch}});
}

void RecordingSink::onRms(double windowStart, double azRms, double elRms, double totalRms) {
  events.push_back({.kind = Event::Kind::rms, .values = {windowStart, azRms, elRms, totalRms}});
}

void RecordingSink::onVerdict(int switchNumber, bool peakPassed, bool rmsPassed) {
  events.push_back({.kind = Event::Kind::verdict,
                    .switchNumber = switchNumber,
                    .peakPassed = peakPassed,
                    .rmsPassed = rmsPassed});
}

std::string RecordingSink::outline() const {
  std::string text;
  // The loop header has no step: i moves on by the length of the run just written, which is at
  // least 1, so the loop ends.
  for (std::size_t i = 0; i < events.size();) {
    std::size_t run = 1;
    // Only neighbouring samples with equal labels fold. Any other event between them breaks the
    // run, so wait, settle, wait stays three words and does not become wait*2.
    if (events[i].kind == Event::Kind::sample)
      while (i + run < events.size() && events[i + run].kind == Event::Kind::sample &&
             events[i + run].label == events[i].label)
        ++run;
    if (!text.empty()) text += ' ';
    text += word(events[i]);
    if (run > 1) text += '*' + std::to_string(run);
    i += run;
  }
  return text;
}

std::vector<Event> RecordingSink::all(Event::Kind kind) const {
  std::vector<Event> found;
  for (const Event& e : events)
    if (e.kind == kind) found.push_back(e);
  return found;
}

}  // namespace probe::testkit
