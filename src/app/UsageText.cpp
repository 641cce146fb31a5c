/*
 * Prints a fixed table of usage lines, one record for each entry.
 */
#include "app/UsageText.h"

#include <string_view>

#include "text/writing/FreeFormWriter.h"

namespace probe {

void help(OutputFile& console) {
  // The first two literals have no comma between them and join into one line, so the table holds
  // eleven entries; the last, a single blank, sets the text off from what follows.
  static constexpr std::string_view lines[] = {
      "Usage: pointingRecoveryProbe [position.dat] [obx/main] [plot/noplot] [#switches/all] "
      "[odd/even/both]",
      "Defaults are, respectively: Main noplot all both",
      "Examples of usage:",
      "    pointingRecoveryProbe      (for interactive use)",
      "    pointingRecoveryProbe  position_0_30_225.dat",
      "    pointingRecoveryProbe  position_0_30_225.dat  obx",
      "    pointingRecoveryProbe  position_0_30_225.dat  40 plot",
      "    pointingRecoveryProbe  KQ07  position_0_30_225.dat",
      "    pointingRecoveryProbe  position_0_30_225.dat  even 10",
      "    pointingRecoveryProbe  -h",
      " ",
  };
  FreeFormWriter writer(console);
  for (std::string_view line : lines) writer.beginRecord().addText(line).endRecord();
}

}  // namespace probe
