/*
 * Writes instants as gnuplot numbers in seconds and picks the spacing of a time axis's tics from
 * the span it covers.
 */
#include "batch/season/TimeAxis.h"

#include <iterator>

#include "kit/gnuplot/GnuplotNumber.h"

namespace probe {

std::string axisTime(UtcInstant time) {
  return gnuplotNumber(static_cast<double>(time.milliseconds) / 1000, 3);
}

std::string timeTics(long long spanMilliseconds) {
  constexpr long long hour = 3600, day = 24 * hour;
  constexpr long long steps[] = {hour,     2 * hour, 3 * hour,  6 * hour, 12 * hour,
                                 day,      2 * day,  7 * day,   14 * day, 28 * day,
                                 56 * day, 91 * day, 182 * day, 364 * day};
  const long long span = spanMilliseconds / 1000;
  // Spans that no listed step fits start from the longest one, which the doubling below widens,
  // still in whole weeks.
  long long step = steps[std::size(steps) - 1];
  for (const long long s : steps) {
    // The quotient is whole: a span of 48 h gives 8 at a step of 6 h and 4 at 12 h, so 12 h is
    // taken.
    if (span / s <= 7) {
      step = s;
      break;
    }
  }
  while (span / step > 7) step *= 2;
  return "set xtics time " + std::to_string(step) + " format \"" +
         (step < day ? "%Y-%m-%d\\n%H:%M" : "%Y-%m-%d") + "\"\n";
}

}  // namespace probe
