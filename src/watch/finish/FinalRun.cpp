#include "watch/finish/FinalRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "analysis/AntennaTiming.h"
#include "kit/finished/SwitchesWithSamples.h"
#include "kit/settling/SwitchSettling.h"
#include "kit/settling/SwitchesCsv.h"
#include "output/ReportName.h"
#include "text/files/CommandError.h"
#include "text/files/InFolder.h"
#include "text/process/ChildProcess.h"
#include "watch/live/SwitchLine.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

// The log under its own name in the run folder.
void linkLog(const fs::path& log, const fs::path& link) {
  std::error_code error;
  if (fs::equivalent(log, link, error)) return;
  if (fs::is_symlink(fs::symlink_status(link, error))) fs::remove(link, error);
  error.clear();
  fs::create_symlink(log, link, error);
  if (error) throw CommandError(link.string() + ": " + error.message());
}

}  // namespace

int finalRun(const LiveSettings& settings, const fs::path& log, int lastPrinted) {
  linkLog(log, settings.runFolder / settings.logName);
  std::vector<std::string> command{settings.program, settings.logName};
  command.insert(command.end(), settings.programWords.begin(), settings.programWords.end());
  ChildProcess::Streams streams{"/dev/null", "", ""};
  streams.outputDescriptor = STDERR_FILENO;
  ChildProcess program(command, streams, settings.runFolder.string());
  if (!program.started()) throw CommandError(program.failure());
  const int status = program.wait();
  if (status != 0) return status;

  try {
    const InFolder here(settings.runFolder);
    const std::string report = defaultReportName(settings.logName);
    std::error_code error;
    fs::remove(SwitchesCsv::fileName, error);
    SwitchesWithSamples switches(report, settings.logName);
    const AntennaTiming timing = timingFor(switches.antennaType());
    SwitchesCsv table(std::string(SwitchesCsv::fileName), switches.antennaType(), defaultSettlingBand);
    while (const std::optional<SwitchRecord> record = switches.next()) {
      const SwitchSettling settling = table.add(*record, switches.samples());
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
