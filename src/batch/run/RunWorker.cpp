#include "batch/run/RunWorker.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "batch/plan/BatchPlan.h"
#include "batch/plan/RunFiles.h"
#include "batch/plan/RunNames.h"
#include "batch/run/RunMarker.h"
#include "kit/program/ProgramCall.h"
#include "kit/program/ProgramLogName.h"
#include "kit/settling/SwitchesCsv.h"
#include "kit/settling/WriteRunSwitches.h"
#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"
#include "text/files/ReadFile.h"
#include "text/files/WorkingFolder.h"
#include "text/process/ChildProcess.h"
#include "text/process/ExitStatus.h"
#include "text/process/FindTool.h"
#include "text/process/Interruption.h"
#include "text/reading/CountIn.h"
#include "text/writing/PlainDecimal.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

// What the decompressor says is kept up to this size: a line or two.
constexpr std::size_t largestUnpackMessage = 1 << 16;

// A file of the run that must not outlive it, whatever ends the run.
class RunScratch {
 public:
  explicit RunScratch(fs::path path) : path_(std::move(path)) {}
  ~RunScratch() { ::unlink(path_.c_str()); }
  RunScratch(const RunScratch&) = delete;
  RunScratch& operator=(const RunScratch&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Adds a message after what the run's standard error holds.
void addToErrors(const std::string& errors, const std::string& message) {
  if (message.empty()) return;
  AtomicFile combined(errors);
  combined.write(readFile(errors, largestUnpackMessage).value_or(""));
  combined.write(message);
  if (message.back() != '\n') combined.write("\n");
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
    addToErrors((runFolder / batchFile::errors).string(),
                std::string(SwitchesCsv::fileName) + " not written: " + e.what());
    return 1;
  }
}

// Why a decompressor that did not end well ended, for the run's errors.
std::string unpackEnding(const std::string& command, int status) {
  if (const int signal = signalOfStatus(status); signal != 0) {
    return command + " was ended by signal " + std::to_string(signal) + " (" + ::strsignal(signal) +
           ")";
  }
  return command + " ended with exit status " + std::to_string(status);
}

// The program's exit status on the log; a program that cannot start gives
// 127, with the reason where its standard error would have gone. A
// compressed log is streamed to it by its decompressor (no unpacked copy is
// ever written); the decompressor's messages, and how it ended when it did
// not end well, follow the program's in errors.txt.
int analyse(const PlannedLog& log, const BatchPlan& plan, const fs::path& runFolder) {
  const std::string errors = (runFolder / batchFile::errors).string();
  const ProgramCall call{plan.program, runFolder, log.logName, plan.programWords};
  const ChildProcess::Streams streams{"/dev/null", (runFolder / batchFile::console).string(),
                                      errors};
  try {
    if (log.compression == Compression::none) {
      const ProgramEnd end = runOnFile(call, log.path, streams, OnSignal::stop);
      if (end.status == 127 && !end.failure.empty())
        writeFileAtomically(errors, end.failure + "\n");
      return end.status;
    }
    const RunScratch unpackErrors(runFolder / batchFile::unpackErrors);
    // The decompressor the batch found before anything ran, not another one
    // further on PATH.
    std::vector<std::string> unpack = decompressor(log.compression);
    const std::string unpackName = unpack.front();
    if (std::string found = findTool(unpackName); !found.empty()) unpack.front() = found;
    FedProgram program(call, streams, unpack, log.path, unpackErrors.path());
    if (!program.failure().empty()) {
      writeFileAtomically(errors, program.failure() + "\n");
      return 127;
    }
    const int status = program.finish(OnSignal::stop);
    const int unpacked = program.unpackStatus();
    // A program that stops reading early (a switch limit) ends the
    // decompressor with SIGPIPE, which is no failure.
    const bool unpackFailed = unpacked != 0 && unpacked != statusForSignal(SIGPIPE);
    if (unpackFailed) addToErrors(errors, unpackEnding(unpackName, unpacked));
    addToErrors(errors, readFile(unpackErrors.path(), largestUnpackMessage).value_or(""));
    return status == 0 && unpackFailed ? unpacked : status;
  } catch (const CommandError& e) {
    writeFileAtomically(errors, std::string(e.what()) + "\n");
    return 1;
  }
}

RunMarker runLog(const PlannedLog& log, const BatchPlan& plan, const fs::path& runFolder) {
  RunMarker marker;
  marker.settings = settingsOf(plan);
  marker.programs = plan.programs;
  marker.log = fileStampOf(log.path);
  marker.status = analyse(log, plan, runFolder);
  if (marker.status == 0) marker.status = tabulateSwitches(log, plan, runFolder);
  if (plan.figures && marker.status == 0) {
    const std::string console = (runFolder / batchFile::figuresConsole).string();
    // One gnuplot per run: the batch already runs a job per core. The figures
    // settle within the batch's band, as the run's switches.csv does.
    ChildProcess figures(
        {.arguments = {plan.figuresCommand, "--gnuplots", "1", "--band", plainDecimal(plan.band)},
         .streams = {"/dev/null", console, console},
         .folder = runFolder.string()});
    if (!figures.started()) writeFileAtomically(console, figures.failure() + "\n");
    marker.figuresStatus = waitFor(figures, OnSignal::stop);
  }
  marker.files = runFileStamps(runFolder, log.logName, marker.figuresStatus.has_value());
  return marker;
}

// A log's place in the plan, from 1; none for anything else.
std::size_t logIndex(const std::string& number, std::size_t logCount) {
  return countIn(number, logCount).value_or(0);
}

}  // namespace

int runWorker(const std::string& planFile, const std::vector<std::string>& logNumbers) {
  // The worker ends with the GNU parallel that started it, however that
  // ends, and with a signal it ends its run and what the run started.
  const pid_t parent = ::getppid();
  if (!endWithParent(parent)) return statusForSignal(SIGTERM);
  catchInterruptions();

  BatchPlan plan;
  try {
    plan = readPlan(planFile);
  } catch (const CommandError& e) {
    std::fprintf(stderr, "pointingProbeBatch: %s\n", e.what());
    return 2;
  }
  const fs::path runs = fs::absolute(planFile).parent_path() / outputFile::runs;
  int status = 0;
  try {
    for (const std::string& number : logNumbers) {
      stopIfInterrupted();
      const std::size_t place = logIndex(number, plan.logs.size());
      if (place == 0) {
        std::fprintf(stderr, "pointingProbeBatch: no log %s in the plan\n", number.c_str());
        status = 2;
        continue;
      }
      const PlannedLog& log = plan.logs[place - 1];
      const fs::path runFolder = runs / log.folder;
      try {
        // Whatever an earlier run left goes: the run starts afresh.
        std::error_code error;
        fs::remove_all(runFolder, error);
        if (error) throw CommandError(runFolder.string() + ": " + error.message());
        fs::create_directories(runFolder, error);
        if (error) throw CommandError(runFolder.string() + ": " + error.message());
        const RunMarker marker = runLog(log, plan, runFolder);
        // A run cut off by a signal is never marked finished.
        stopIfInterrupted();
        writeMarker(runFolder, marker);
      } catch (const CommandError& e) {
        std::fprintf(stderr, "pointingProbeBatch: %s\n", e.what());
        if (status == 0) status = 1;
      }
    }
  } catch (const Interrupted& e) {
    return e.exitStatus();
  }
  return status;
}

}  // namespace probe
