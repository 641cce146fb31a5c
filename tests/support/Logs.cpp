/*
 * Supplies position logs as text: a stored one read from the source tree, and others built from
 * the header and computed records.
 */
#include "support/Logs.h"

#include <cstdio>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace probe::testing {

std::string logHeader() { return "Position log\nDate Time CmdAz CmdEl Refr Status ActAz ActEl\n"; }

std::string threeSwitchLog() {
  return readFile(sourceDirectory() + "/tests/e2e/cases/main_three_switches/input/position.dat");
}

std::string record(double seconds, double az, double el, double actualAz, double actualEl) {
  // Whole seconds give hours and minutes, and the last field keeps the fraction: 36000.5 becomes
  // 10:00:00.500.
  const long whole = static_cast<long>(seconds);
  char line[160];
  std::snprintf(line, sizeof line, "%02ld:%02ld:%06.3f %.6f %.6f 0.0012 1 %.7f %.7f\n",
                whole / 3600 % 24, whole / 60 % 60, seconds - static_cast<double>(whole / 60 * 60),
                az, el, actualAz, actualEl);
  return line;
}

std::string oversizedStepsLog(int switches) {
  std::string log = logHeader();
  double t = 36000.0;
  double el = 45.0;
  log += record(t, 180.0, el, 180.0, el);
  for (int s = 0; s < switches; ++s) {
    // Elevation goes from 45 to 46.5, then alternates between 44 and 46.5.
    el = s == 0 ? 46.5 : (el > 45.0 ? 44.0 : 46.5);
    for (int i = 0; i < 10; ++i) {
      // Time advances before each record, so no two share a time.
      t += 0.5;
      log += record(t, 180.0, el, 180.0, el);
    }
  }
  return log;
}

}  // namespace probe::testing
