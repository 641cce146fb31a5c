/*
 * Runs the program on the whole log in the run folder, then reads its files back switch by switch
 * to rebuild switches.csv. Each switch gets its row; those the live run did not reach are also
 * printed and put on the live page, if there is one.
 */
#include "watch/finish/FinalRun.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "analysis/AntennaTiming.h"
#include "kit/finished/SwitchesWithSamples.h"
#include "kit/program/ProgramCall.h"
#include "kit/program/ProgramLogName.h"
#include "kit/settling/SwitchSettling.h"
#include "kit/settling/SwitchesCsv.h"
#include "text/files/CommandError.h"
#include "text/files/WorkingFolder.h"
#include "text/process/ChildProcess.h"
#include "watch/live/SwitchLine.h"

namespace fs = std::filesystem;

namespace probe {

int finalRun(const LiveSettings& settings, const fs::path& log, int lastPrinted) {
  ChildProcess::Streams streams{"/dev/null", "", ""};
  // Standard output is kept for the switch lines or the CSV rows.
  streams.outputDescriptor = STDERR_FILENO;
  const ProgramEnd end = runOnFile(
      ProgramCall{settings.program, settings.runFolder, settings.logName, settings.programWords},
      log, streams, OnSignal::waitOn);
  if (!end.failure.empty()) throw CommandError(end.failure);
  if (end.status != 0) return end.status;

  try {
    // The file names used below have no folder of their own and are meant in the run folder.
    const WorkingFolder here(settings.runFolder);
    const std::string report = programReportName(settings.logName);
    std::error_code error;
    // The earlier table goes before the reading starts, so that a failure there does not leave it
    // looking like the final one.
    fs::remove(SwitchesCsv::fileName, error);
    SwitchesWithSamples switches(report, programArgument(settings.logName));
    const AntennaTiming timing = timingFor(switches.antennaType());
    SwitchesCsv table(std::string(SwitchesCsv::fileName), switches.antennaType(),
                      defaultSettlingBand);
    while (const std::optional<SwitchRecord> record = switches.next()) {
      const SwitchSettling settling = table.add(*record, switches.samples());
      // Tested only after the row is added, so the table stays complete: with lastPrinted 3,
      // switches 1 to 3 get just their rows, and 4 is the first one printed.
      if (record->number <= lastPrinted) continue;
      const std::string line =
          settings.csv ? table.lastRow() : switchLine(*record, settling, timing, settings.colour);
      std::fputs((line + "\n").c_str(), stdout);
      if (settings.page) {
        settings.page->add(*record, settling, switches.samples(),
                           switchLine(*record, settling, timing, false));
      }
    }
    table.close();
    std::fflush(stdout);
  } catch (const CommandError& e) {
    std::fprintf(stderr, "pointingProbeWatch: %s not written: %s\n",
                 std::string(SwitchesCsv::fileName).c_str(), e.what());
    return 1;
  }
  return 0;
}

}  // namespace probe
