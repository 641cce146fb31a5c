#include "batch/run/RunLog.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "batch/plan/RunFolderFiles.h"
#include "batch/season/LogDate.h"
#include "batch/season/RunTitle.h"
#include "batch/run/RunMarker.h"
#include "kit/program/LogStart.h"
#include "kit/program/LogStartCsv.h"
#include "kit/program/ProgramLogName.h"
#include "kit/program/RunAlone.h"
#include "kit/program/RunInProcess.h"
#include "kit/settling/SwitchesCsv.h"
#include "kit/settling/WriteRunSwitches.h"
#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"
#include "text/files/ReadFile.h"
#include "text/files/WorkingFolder.h"
#include "text/process/ChildProcess.h"
#include "text/process/ExitStatus.h"
#include "text/process/Interruption.h"
#include "text/writing/PlainDecimal.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

// The run's standard error is kept up to this size when a line is added.
constexpr std::size_t largestErrors = 1 << 20;

// Adds a line after what the run's standard error holds.
void addToErrors(const fs::path& errors, const std::string& line) {
  AtomicFile combined(errors);
  combined.write(readFile(errors, largestErrors).value_or(""));
  combined.write(line + "\n");
  combined.commit();
}

// The table of the run's switches, from the files the program has just
// left: 0, or 1 with the reason in errors.txt when they do not fit together.
int tabulateSwitches(const PlannedLog& log, const BatchPlan& plan, const fs::path& runFolder) {
  try {
    const WorkingFolder here(runFolder);
    // The program has just written them: they are read once, and checked as
    // they are read.
    const std::string report = programReportName(log.logName);
    if (!fileExists(report)) throw CommandError(report + " is missing");
    writeRunSwitches(report, programArgument(log.logName), std::string(SwitchesCsv::fileName),
                     plan.band);
    return 0;
  } catch (const CommandError& e) {
    addToErrors(runFolder / batchFile::errors,
                std::string(SwitchesCsv::fileName) + " not written: " + e.what());
    return 1;
  }
}

// Why the program alone ended as it did, when it did not end by itself.
std::string aloneEnding(const std::string& program, const AloneEnd& end,
                        std::chrono::milliseconds stall) {
  if (!end.status) {
    return "stopped after " + plainDecimal(static_cast<double>(stall.count()) / 1000) +
           " s without reading or writing a byte (--log-timeout)";
  }
  if (const int signal = signalOfStatus(*end.status); signal != 0) {
    return fs::path(program).filename().string() + " was ended by signal " +
           std::to_string(signal) + " (" + ::strsignal(signal) + ")";
  }
  return {};
}

// The analysis of the log, its status, and whatever went wrong unpacking it
// or running it, added to errors.txt. A log that does not unpack well gives
// its decompression's status when the analysis itself ended well.
int analyse(const PlannedLog& log, const BatchPlan& plan, const fs::path& runFolder,
            RunWay way) {
  const fs::path errors = runFolder / batchFile::errors;
  const fs::path console = runFolder / batchFile::console;
  const ProgramCall call{plan.program, runFolder, log.logName, plan.programWords};
  try {
    int status = 0;
    UnpackEnding unpack;
    if (way == RunWay::inProcess) {
      const InProcessEnd end = runInProcess(call, log.path, log.compression, console, errors);
      status = end.status;
      unpack = end.unpack;
    } else {
      const AloneEnd end = runAlone(call, log.path, log.compression,
                                    {"/dev/null", console.string(), errors.string()},
                                    plan.logTimeout);
      if (!end.failure.empty()) writeFileAtomically(errors, end.failure + "\n");
      if (const std::string why = aloneEnding(plan.program, end, plan.logTimeout); !why.empty()) {
        addToErrors(errors, why);
      }
      status = end.status.value_or(stoppedRunStatus);
      unpack = end.unpack;
    }
    if (!unpack.reason.empty()) addToErrors(errors, std::string(nameOf(log.compression)) + ": " + unpack.reason);
    return status == 0 ? unpack.status : status;
  } catch (const CommandError& e) {
    writeFileAtomically(errors, std::string(e.what()) + "\n");
    return 1;
  }
}

// Where the log starts (log-start.csv), for its date and time: 0, or 1 with
// the reason in errors.txt.
int noteLogStart(const PlannedLog& log, const fs::path& runFolder, LogStart& start) {
  try {
    start = logStartOf(log.path, log.compression);
    writeLogStart(runFolder / LogStartColumn::fileName, start);
    return 0;
  } catch (const CommandError& e) {
    addToErrors(runFolder / batchFile::errors,
                std::string(LogStartColumn::fileName) + " not written: " + e.what());
    return 1;
  }
}

// The figures' title: the log's name as the batch shows it, with its date
// from its records or, by the usual forms, from its name. A --date-pattern
// is left out, so that changing it only gathers again.
std::string titleOf(const PlannedLog& log, const LogStart& start) {
  return runTitle(log.shownName,
                  logDate(std::string_view(start.firstRecord), log.shownName, nullptr).date);
}

}  // namespace

void runLog(const PlannedLog& log, const BatchPlan& plan, const fs::path& runFolder, RunWay way) {
  // Whatever an earlier run left goes: the run starts afresh.
  std::error_code error;
  fs::remove_all(runFolder, error);
  if (error) throw CommandError(runFolder.string() + ": " + error.message());
  fs::create_directories(runFolder, error);
  if (error) throw CommandError(runFolder.string() + ": " + error.message());

  RunMarker marker;
  marker.settings = settingsOf(plan, log);
  marker.programs = plan.programs;
  marker.log = fileStampOf(log.path);
  marker.status = analyse(log, plan, runFolder, way);
  if (marker.status == 0) marker.status = tabulateSwitches(log, plan, runFolder);
  LogStart start;
  if (marker.status == 0) marker.status = noteLogStart(log, runFolder, start);
  if (plan.figures && marker.status == 0) {
    const std::string figuresConsole = (runFolder / batchFile::figuresConsole).string();
    // One gnuplot per run: the batch already runs a job per core. The figures
    // settle within the batch's band, as the run's switches.csv does, and are
    // titled after the log as the batch knows it, not as the run folder's
    // copy is named.
    ChildProcess figures(
        {.arguments = {plan.figuresCommand, "--gnuplots", "1", "--band", plainDecimal(plan.band),
                       // In one word, whatever the title starts with.
                       "--title=" + titleOf(log, start)},
         .streams = {"/dev/null", figuresConsole, figuresConsole},
         .folder = runFolder.string()});
    if (!figures.started()) writeFileAtomically(figuresConsole, figures.failure() + "\n");
    marker.figuresStatus = waitFor(figures, OnSignal::stop);
  }
  marker.files = runFileStamps(runFolder, log.logName, marker.figuresStatus.has_value());
  // A run cut off by a signal is never marked finished.
  stopIfInterrupted();
  writeMarker(runFolder, marker);
}

}  // namespace probe
