/*
 * Fills the run's options from five console questions, asked in a fixed order. Each helper writes
 * its question, reads one line as a field of fixed width or as a whole, and changes the options it
 * is responsible for. A bare <return> leaves or sets the default, and the log is opened before the
 * second question appears.
 */
#include "app/RunDialogue.h"

#include <string>

#include "app/Dialogue.h"
#include "app/UpperCase.h"
#include "text/files/RunEnd.h"
#include "text/reading/FreeFormReader.h"
#include "text/reading/TextField.h"
#include "text/writing/FreeFormWriter.h"

namespace probe {
namespace {

constexpr std::size_t workingWidth = 60;

void askInputFile(Console& console, RunOptions& options, PositionLogReader& reader) {
  dialogue::ask(console, " PSC input file (<return>=position.dat) ? ");
  options.inputFile = std::string(trimRight(dialogue::answer(console, std::string::npos)));
  // Only the default name is echoed; a typed one is not.
  if (options.inputFile.empty()) {
    options.inputFile = "position.dat";
    FreeFormWriter(console.out())
        .beginRecord()
        .addText("Data file: ")
        .addText(padTo(options.inputFile, workingWidth))
        .endRecord();
  }
  reader.open(options.inputFile);
}

void askPlot(Console& console, RunOptions& options) {
  dialogue::ask(console, " Plot on screen each switch [yes, no] (<return>=no) ? ");
  // One character is kept, so "yes" arrives as "y" and matches once upper-cased.
  std::string answer = dialogue::answer(console, 1);
  upper(answer);
  if (answer == "Y" || answer == "S") options.plot = true;
}

void askAntennaType(Console& console, RunOptions& options) {
  dialogue::ask(console, " Antenna type [obx, main] (<return>=Main) ? ");
  std::string answer = dialogue::answer(console, 4);
  upper(answer);
  // The field is four characters wide even for a bare <return>, so answer[0] exists; "obx" becomes
  // "OBX " and selects the compact type, a blank selects Main.
  const bool compact = answer[0] == 'O' || answer[0] == 'P';
  options.antennaType = compact ? "OBX " : "Main";
  FreeFormWriter(console.out())
      .beginRecord()
      .addText("Antenna type: ")
      .addText(options.antennaType)
      .endRecord();
}

void askSwitchLimit(Console& console, RunOptions& options) {
  dialogue::ask(console, " Maximum number of switches (<return>=all) ? ");
  const std::string answer = dialogue::answer(console, workingWidth);
  // Returning here keeps the limit already in the options; a blank field holds no value for the
  // reader below.
  if (isBlank(answer)) return;
  ReadItem item = ReadItem::integer(options.maxSwitches);
  // An answer that is no integer ends the run with its message, and one of
  // tabs or carriage returns only, which holds no value, with the end of its
  // field.
  endUnlessRead(FreeFormReader::readValues(answer, {&item, 1}),
                Locus{SourcePlace::current(), 0, {}});
}

void askSelection(Console& console, RunOptions& options) {
  dialogue::ask(console, " Switches` selection [odd/even/both] (<return>=both) ? ");
  const std::string answer = dialogue::answer(console, workingWidth);
  // A blank first character sets neither flag, so both parities stay selected.
  if (answer[0] == 'o' || answer[0] == 'O') options.oddOnly = true;
  if (answer[0] == 'e' || answer[0] == 'E') options.evenOnly = true;
}

}  // namespace

void runDialogue(Console& console, RunOptions& options, PositionLogReader& reader) {
  askInputFile(console, options, reader);
  askPlot(console, options);
  askAntennaType(console, options);
  askSwitchLimit(console, options);
  askSelection(console, options);
}

}  // namespace probe
