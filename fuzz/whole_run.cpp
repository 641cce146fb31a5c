// A whole run in-process on a random position log, analysed as the program
// analyses it: the fuzz input, after two header lines, is the log. The first
// byte picks the antenna type, the parity selection and the switch limit.
// With a valid header no path may end the run, and every output file must
// end with a whole line.

#include <unistd.h>

#include <cstdint>
#include <string>

#include "Check.h"
#include "ScratchDirectory.h"
#include "app/AnalyseLog.h"
#include "log/PositionLogReader.h"
#include "support/TempDir.h"
#include "text/files/Console.h"

using namespace probe;

namespace {

// A file without samples stays empty; any other ends with a line end.
void checkEndsWithLine(const std::string& content, const char* name) {
  FUZZ_CHECK(content.empty() || content.back() == '\n', "%s does not end with a whole line", name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned choice = data[0];
  testing::writeFile("pos.dat", "Position log\nDate Time CmdAz CmdEl Refr Status ActAz ActEl\n" +
                                    std::string(reinterpret_cast<const char*>(data + 1), size - 1));

  RunOptions options;
  options.inputFile = "pos.dat";
  options.antennaType = (choice & 1) != 0 ? "OBX " : "Main";
  options.oddOnly = (choice & 2) != 0;
  options.evenOnly = (choice & 4) != 0;
  static const std::int32_t limits[] = {10000, 1, 3, 0};
  options.maxSwitches = limits[choice >> 3 & 3];
  const AntennaTiming timing = timingFor(options.antennaType);

  static Console console;
  PositionLogReader reader;
  reader.open(options.inputFile);
  analyseLog(console, options, timing, reader);
  console.out().flush();

  for (const char* name : {"pos.pchk", "pointingProbePlot.dat", "AnalysisFailures.All"}) {
    checkEndsWithLine(testing::readFile(name), name);
  }
  const std::string table = testing::readFile("switch.failures");
  checkEndsWithLine(table, "switch.failures");
  FUZZ_CHECK(table.starts_with("Switch#"), "the table lost its header");
  const std::string script = testing::readFile("pointingProbe.gnuplot");
  checkEndsWithLine(script, "pointingProbe.gnuplot");
  FUZZ_CHECK(script.size() >= 5 && script.compare(script.size() - 5, 5, "exit\n") == 0,
             "the plot script does not end with exit");
  // Shared by all runs in the directory: start afresh so it cannot grow.
  ::unlink("AnalysisFailures.All");
  return 0;
}
