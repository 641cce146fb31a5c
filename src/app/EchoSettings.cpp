/*
 * Checks that a log has been named, then shows the settings the run will use on the console it is
 * handed.
 */
#include "app/EchoSettings.h"

#include "text/files/RunEnd.h"
#include "text/writing/FreeFormWriter.h"

namespace probe {

void echoSettings(OutputFile& console, const RunOptions& options) {
  // Tested before anything is written, so a run without a log echoes no settings.
  if (options.inputFile.empty()) stopWithMessage("No input file.");
  FreeFormWriter writer(console);
  writer.beginRecord()
      .addText("file=")
      .addText(options.inputFile)
      .addText(" plot=")
      .addLogical(options.plot)
      .addText(" antenna=")
      .addText(options.antennaType)
      .endRecord();
  // "odd_switches" tells whether odd-numbered switches are analysed.
  writer.beginRecord()
      .addText("#switches=")
      .addInteger(options.maxSwitches)
      .addText(" odd_switches=")
      .addLogical(!options.evenOnly)
      .addText(" even_switches=")
      .addLogical(!options.oddOnly)
      .endRecord();
}

}  // namespace probe
