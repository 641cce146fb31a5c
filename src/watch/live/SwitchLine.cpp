/*
 * Puts one switch on one line, from the figures as the report printed them and the verdicts of its
 * record. A figure or verdict not yet known shows as "-", so a switch cut short still gets a full
 * line.
 */
#include "watch/live/SwitchLine.h"

#include <cstdio>

#include "kit/finished/PrintedMilliseconds.h"
#include "text/reading/TextField.h"

namespace probe {
namespace {

constexpr long long day = 86'400'000;  // ms

// hh:mm:ss.fff of a time past midnight; a log that runs past midnight
// carries its times on, which start the clock again.
std::string timeOfDay(const Printed& time) {
  const std::optional<long long> ms = millisecondsIn(time.text);
  if (!ms) return "--:--:--.---";
  // The second remainder brings negative times into the day as well: 90061234 ms gives 3661234,
  // shown as 01:01:01.234, and -1000 gives 23:59:59.000.
  const long long t = ((*ms % day) + day) % day;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", t / 3'600'000, t / 60'000 % 60,
                t / 1000 % 60, t % 1000);
  return text;
}

}  // namespace

std::string switchLine(const SwitchRecord& record, const SwitchSettling& settling,
                       const AntennaTiming& timing, bool colour) {
  const ReportSwitch& s = record.report;
  const auto verdict = [&](bool known, bool failed) -> std::string {
    if (!known) return "-";
    if (!failed) return colour ? "\033[32mpass\033[0m" : "pass";
    return colour ? "\033[1;31mFAIL\033[0m" : "FAIL";
  };
  char settle[8];
  // One decimal hides the single-precision value: 1.7999999523162842 prints as 1.8.
  std::snprintf(settle, sizeof settle, "%.1f", timing.settleTime);

  std::string line = "switch " + std::to_string(record.number) + "  " + timeOfDay(s.time) + "  " +
                     (record.number % 2 != 0 ? "odd " : "even");
  line += "  error at " + std::string(settle) + " s " +
          (s.settled ? std::string(trimBoth(s.totalError.text)) + "\"" : std::string("-")) + " " +
          verdict(s.settled || record.verdicts.has_value(), record.peakFailed());
  // A stay-put failure is shown as soon as the record has it, while a pass needs the window or the
  // verdicts; until then the result is "-".
  line += "  stay-put " +
          verdict(record.stayPutFailed() || s.windowed || record.verdicts, record.stayPutFailed());
  line += "  RMS " +
          (s.windowed ? std::string(trimBoth(s.totalRms.text)) + "\"" : std::string("-")) + " " +
          verdict(record.verdicts.has_value(), record.rmsFailed());
  line += "  settle_time_s " + (settling.settleMs ? millisecondsText(*settling.settleMs) : "-");
  if (record.cutShort()) line += "  (cut short)";
  return line;
}

}  // namespace probe
