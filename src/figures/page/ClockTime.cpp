#include "figures/page/ClockTime.h"

#include <cmath>
#include <cstdio>

namespace probe {

std::string clockTime(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return {};
  // Times carried past midnight show the time of day they stand for.
  long long millis = std::llround(std::fmod(seconds, 86400.0) * 1000);
  if (millis >= 86400LL * 1000) millis -= 86400LL * 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", millis / 3600000,
                millis / 60000 % 60, millis / 1000 % 60, millis % 1000);
  return text;
}

}  // namespace probe
