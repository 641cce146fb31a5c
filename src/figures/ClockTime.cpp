/*
 * Writes seconds as a time of day, or nothing when they are negative or not finite.
 */
#include "figures/ClockTime.h"

#include <cmath>
#include <cstdio>

namespace probe::figures {

std::string clockTime(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return {};
  // Rounding comes before the wrap at 24 hours, so 86399.9996 gives 00:00:00.000.
  const long long millis = std::llround(seconds * 1000) % (86400LL * 1000);
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", millis / 3600000,
                millis / 60000 % 60, millis / 1000 % 60, millis % 1000);
  return text;
}

}  // namespace probe::figures
