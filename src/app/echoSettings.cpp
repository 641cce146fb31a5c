/*
 * Refuses to go on without a log name and otherwise reports the chosen settings through the shared
 * console.
 */
#include "app/echoSettings.h"

#include "text/files/Console.h"
#include "text/files/RunEnd.h"
#include "text/writing/FreeFormWriter.h"

namespace probe {

// The two selection flags exclude one parity each, so they are printed negated: evenOnly alone
// gives a false odd_switches and a true even_switches.
void echoSettings(const RunOptions& options) {
  if (options.inputFile.empty()) stopWithMessage("No input file.");
  FreeFormWriter console(console::out());
  console.beginRecord()
      .addText("file=")
      .addText(options.inputFile)
      .addText(" plot=")
      .addLogical(options.plot)
      .addText(" antenna=")
      .addText(options.antennaType)
      .endRecord();
  // "odd_switches" tells whether odd-numbered switches are analysed.
  console.beginRecord()
      .addText("#switches=")
      .addInteger(options.maxSwitches)
      .addText(" odd_switches=")
      .addLogical(!options.evenOnly)
      .addText(" even_switches=")
      .addLogical(!options.oddOnly)
      .endRecord();
}

}  // namespace probe
