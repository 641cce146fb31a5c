/*
 * Asks the start-up questions on the shared console and stores the answers in the options, with
 * the antenna's timing beside them. Input file, plot, antenna type, switch limit and selection are
 * taken in turn, one line each. The file is opened as soon as its name is known, and the timing is
 * set together with the type so that the two agree.
 */
#include "app/runDialogue.h"

#include <string>

#include "app/Dialogue.h"
#include "app/upper.h"
#include "text/files/Console.h"
#include "text/files/RunEnd.h"
#include "text/reading/FreeFormReader.h"
#include "text/reading/TextField.h"
#include "text/writing/FreeFormWriter.h"

namespace probe {
namespace {

constexpr std::size_t workingWidth = 60;

void askInputFile(RunOptions& options, PositionLogReader& reader) {
  dialogue::ask(" PSC input file (<return>=position.dat) ? ");
  // Trailing blanks are removed, so a line of blanks falls back to position.dat too.
  options.inputFile = std::string(trimRight(dialogue::answer(std::string::npos)));
  if (options.inputFile.empty()) {
    options.inputFile = "position.dat";
    FreeFormWriter(console::out())
        .beginRecord()
        .addText("Data file: ")
        .addText(padTo(options.inputFile, workingWidth))
        .endRecord();
  }
  reader.open(options.inputFile);
}

void askPlot(RunOptions& options) {
  dialogue::ask(" Plot on screen each switch [yes, no] (<return>=no) ? ");
  std::string answer = dialogue::answer(1);
  upper(answer);
  // Any other answer leaves plot as it was.
  if (answer == "Y" || answer == "S") options.plot = true;
}

void askAntennaType(RunOptions& options, AntennaTiming& timing) {
  dialogue::ask(" Antenna type [obx, main] (<return>=Main) ? ");
  // A bare <return> still gives a field of four blanks, which keeps the first-character test below
  // valid and leads to Main.
  std::string answer = dialogue::answer(4);
  upper(answer);
  const bool compact = answer[0] == 'O' || answer[0] == 'P';
  options.antennaType = compact ? "OBX " : "Main";
  // Must follow the same test as the type name: "pm" gives "OBX " with compactTiming, "main" gives
  // "Main" with mainTiming.
  timing = compact ? compactTiming : mainTiming;
  FreeFormWriter(console::out())
      .beginRecord()
      .addText("Antenna type: ")
      .addText(options.antennaType)
      .endRecord();
}

void askSwitchLimit(RunOptions& options) {
  dialogue::ask(" Maximum number of switches (<return>=all) ? ");
  const std::string answer = dialogue::answer(workingWidth);
  if (isBlank(answer)) return;
  // The reader stores straight into maxSwitches: an answer of "40" makes the limit 40.
  ReadItem item = ReadItem::integer(options.maxSwitches);
  // An answer that is no integer ends the run with its message, and one of
  // tabs or carriage returns only, which holds no value, with the end of its
  // field.
  endUnlessRead(FreeFormReader::readValues(answer, {&item, 1}),
                Locus{SourcePlace::current(), 0, {}});
}

void askSelection(RunOptions& options) {
  dialogue::ask(" Switches` selection [odd/even/both] (<return>=both) ? ");
  const std::string answer = dialogue::answer(workingWidth);
  // Both cases are tested because this answer is not upper-cased; "Even" sets evenOnly.
  if (answer[0] == 'o' || answer[0] == 'O') options.oddOnly = true;
  if (answer[0] == 'e' || answer[0] == 'E') options.evenOnly = true;
}

}  // namespace

void runDialogue(RunOptions& options, AntennaTiming& timing, PositionLogReader& reader) {
  askInputFile(options, reader);
  askPlot(options);
  askAntennaType(options, timing);
  askSwitchLimit(options);
  askSelection(options);
}

}  // namespace probe
