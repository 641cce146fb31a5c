#include "batch/gather/LogAxis.h"

#include <algorithm>
#include <optional>

#include "batch/season/TimeAxis.h"
#include "kit/page/VisibleText.h"
#include "output/GnuplotQuote.h"

namespace probe {
namespace {

// The most names along a name axis, and the most characters of each: a
// longer name shows its end, where the file and its folders are told apart.
constexpr std::size_t mostNames = 40;
constexpr std::size_t longestName = 32;
// Pixels of a character of the pictures' font, across and along a slant of
// 45 degrees, and of the axis's label under the names.
constexpr int slantedCharacter = 5;
constexpr int axisLabelRoom = 40;

std::size_t characterCount(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A name fit for display in at most `longestName` characters: a longer one
// by its end, an ellipsis before it.
std::string shortName(const std::string& name) {
  const std::string shown = visibleText(name);
  if (characterCount(shown) <= longestName) return shown;
  std::size_t characters = 0, start = shown.size();
  while (characters < longestName - 1) {
    --start;
    if ((static_cast<unsigned char>(shown[start]) & 0xC0) != 0x80) ++characters;
  }
  return "\u2026" + shown.substr(start);
}

void nameAxis(const std::vector<BatchRun>& runs, LogAxis& axis) {
  const std::size_t logs = runs.size();
  const std::size_t step = std::max<std::size_t>(1, (logs + mostNames - 1) / mostNames);
  std::string named, unnamed;
  std::size_t widest = 0;
  for (std::size_t i = 0; i < logs; ++i) {
    axis.places.push_back(std::to_string(i + 1));
    axis.order.push_back(i);
    if (i % step != 0) continue;
    const std::string name = shortName(runs[i].logName);
    widest = std::max(widest, characterCount(name));
    named += std::string(named.empty() ? "" : ", ") + "\"" + gnuplotQuote(name) + "\" " +
             std::to_string(i + 1);
    unnamed += std::string(unnamed.empty() ? "" : ", ") + "\"\" " + std::to_string(i + 1);
  }
  axis.bottomRoom = static_cast<int>(widest) * slantedCharacter + axisLabelRoom;
  const std::string range = "set xrange [0.5:" + std::to_string(logs) + ".5]\n";
  axis.inner = range + "unset xlabel\nset xtics (" + unnamed + ") norotate\n";
  axis.last = range + "set xlabel \"log (" +
              std::string(step > 1 ? "one in " + std::to_string(step) + " named, " : "") +
              "in the order of summary.csv)\"\nset xtics (" + named + ") rotate by 45 right\n";
}

void timeAxis(const std::vector<BatchRun>& runs, LogAxis& axis) {
  std::optional<UtcInstant> first, last;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::optional<UtcInstant>& start = runs[i].logStart;
    axis.places.push_back(start ? axisTime(*start) : std::string("NaN"));
    if (!start) {
      ++axis.left;
      continue;
    }
    axis.order.push_back(i);
    first = first ? std::min(*first, *start) : *start;
    last = last ? std::max(*last, *start) : *start;
  }
  std::stable_sort(axis.order.begin(), axis.order.end(), [&runs](std::size_t a, std::size_t b) {
    return *runs[a].logStart < *runs[b].logStart;
  });
  // A margin of a twentieth of the span, or an hour around one time.
  constexpr long long hour = 3'600'000;
  const long long span = last->milliseconds - first->milliseconds;
  const long long margin = span > 0 ? std::max(span / 20, 1LL) : hour;
  const std::string range = "set xrange [" + axisTime({first->milliseconds - margin}) + ":" +
                            axisTime({last->milliseconds + margin}) + "]\n" +
                            timeTics(span + 2 * margin);
  axis.inner = range + "unset xlabel\n";
  axis.last = range + "set xlabel \"log start (UTC)\"\n";
}

}  // namespace

std::string LogAxis::ordering() const {
  if (!dated) return "in the order of summary.csv";
  std::string text = "by the time each log starts";
  if (left > 0) text += " (" + std::to_string(left) + " without a date left out)";
  return text;
}

LogAxis logAxis(const std::vector<BatchRun>& runs) {
  LogAxis axis;
  axis.dated = std::any_of(runs.begin(), runs.end(),
                           [](const BatchRun& run) { return run.logStart.has_value(); });
  if (axis.dated) {
    timeAxis(runs, axis);
  } else {
    nameAxis(runs, axis);
  }
  return axis;
}

}  // namespace probe
