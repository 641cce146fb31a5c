#include "batch/run/RunWorker.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "batch/plan/BatchPlan.h"
#include "batch/plan/OutputFolderFiles.h"
#include "batch/plan/RunFolderFiles.h"
#include "batch/plan/RunNames.h"
#include "batch/run/RunMarker.h"
#include "kit/settling/SwitchesCsv.h"
#include "kit/settling/WriteRunSwitches.h"
#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"
#include "text/files/InFolder.h"
#include "text/files/ReadFile.h"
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

// The status of a child that ran, or of one that could not start (127),
// whose reason then goes where its standard error would have gone. Throws
// Interrupted when a signal ends the wait: the children are then stopped as
// they go out of scope.
int endOf(ChildProcess& child, const std::string& errors) {
  if (!child.started()) {
    writeFileAtomically(errors, child.failure() + "\n");
    return 127;
  }
  stopIfInterrupted();
  const std::optional<int> status = child.waitUnlessInterrupted();
  if (!status) throw Interrupted(interruption());
  return *status;
}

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
    const InFolder here(runFolder);
    // The program has just written them: they are read once, and checked as
    // they are read.
    const std::string report = reportNameFor(log.logName);
    if (!fileExists(report)) throw CommandError(report + " is missing");
    writeRunSwitches(report, "./" + log.logName, std::string(SwitchesCsv::fileName), plan.band);
    return 0;
  } catch (const CommandError& e) {
    addToErrors((runFolder / batchFile::errors).string(),
                std::string(SwitchesCsv::fileName) + " not written: " + e.what());
    return 1;
  }
}

std::vector<std::string> programCommand(const PlannedLog& log, const BatchPlan& plan) {
  // The log goes first, as "./name": the program reads a number, a keyword
  // or a word that starts with "-" as a setting, and a later file name as
  // nothing; the words after it keep their meaning.
  std::vector<std::string> command{plan.program, "./" + log.logName};
  command.insert(command.end(), plan.programWords.begin(), plan.programWords.end());
  return command;
}

// Runs the program on a plain log, linked into the run folder.
int analysePlain(const PlannedLog& log, const BatchPlan& plan, const fs::path& runFolder) {
  const std::string errors = (runFolder / batchFile::errors).string();
  std::error_code error;
  fs::create_symlink(log.path, runFolder / log.logName, error);
  if (error) {
    writeFileAtomically(errors, (runFolder / log.logName).string() + ": " + error.message() + "\n");
    return 1;
  }
  ChildProcess program(programCommand(log, plan),
                       {"/dev/null", (runFolder / batchFile::console).string(), errors},
                       runFolder.string());
  return endOf(program, errors);
}

// Why a decompressor that did not end well ended, for the run's errors.
std::string unpackEnding(const std::string& command, int status) {
  if (const int signal = signalOfStatus(status); signal != 0) {
    return command + " was ended by signal " + std::to_string(signal) + " (" + ::strsignal(signal) +
           ")";
  }
  return command + " ended with exit status " + std::to_string(status);
}

// An anonymous pipe, its two ends closed as soon as the children that use
// them have them.
class Pipe {
 public:
  Pipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) {
      throw CommandError(std::string("pipe: ") + std::strerror(errno));
    }
  }
  ~Pipe() { close(); }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int readEnd() const { return ends_[0]; }
  int writeEnd() const { return ends_[1]; }
  void close() {
    for (int& end : ends_) {
      if (end >= 0) ::close(end);
      end = -1;
    }
  }

 private:
  int ends_[2] = {-1, -1};
};

// Runs the program on a compressed log, streamed by its decompressor through
// an anonymous pipe: the program inherits the reading end as descriptor 3
// and reads it under the log's name, a link in the run folder to /dev/fd/3,
// so that its report keeps that name. No unpacked copy is ever written, and
// nothing ever waits to open the pipe: once both children have their ends,
// this process closes its own, so that the program sees the end of the log
// as soon as the decompressor ends, however it ends, and the decompressor
// learns as soon as the program stops reading. The decompressor's messages,
// and how it ended when it did not end well, follow the program's in
// errors.txt.
int analysePacked(const PlannedLog& log, const BatchPlan& plan, const fs::path& runFolder) {
  const std::string errors = (runFolder / batchFile::errors).string();
  const RunScratch link(runFolder / log.logName);
  std::error_code error;
  fs::create_symlink("/dev/fd/3", link.path(), error);
  if (error) {
    writeFileAtomically(errors, link.path().string() + ": " + error.message() + "\n");
    return 1;
  }
  const RunScratch unpackErrors(runFolder / batchFile::unpackErrors);
  Pipe pipe;
  // The decompressor the batch found before anything ran, not another one
  // further on PATH.
  std::vector<std::string> unpackCommand = decompressor(log.compression);
  const std::string unpackName = unpackCommand.front();
  if (std::string found = findTool(unpackName); !found.empty()) unpackCommand.front() = found;
  ChildProcess::Streams unpackStreams{log.path, {}, unpackErrors.path().string()};
  unpackStreams.outputDescriptor = pipe.writeEnd();
  ChildProcess unpack(unpackCommand, unpackStreams, runFolder.string());
  if (!unpack.started()) return endOf(unpack, errors);
  ChildProcess::Streams programStreams{"/dev/null", (runFolder / batchFile::console).string(),
                                       errors};
  programStreams.descriptor3 = pipe.readEnd();
  ChildProcess program(programCommand(log, plan), programStreams, runFolder.string());
  pipe.close();
  const int status = endOf(program, errors);
  const int unpacked = endOf(unpack, errors);

  // A program that stops reading early (a switch limit) ends the
  // decompressor with SIGPIPE, which is no failure.
  const bool unpackFailed = unpacked != 0 && unpacked != statusForSignal(SIGPIPE);
  if (unpackFailed) addToErrors(errors, unpackEnding(unpackName, unpacked));
  addToErrors(errors, readFile(unpackErrors.path(), largestUnpackMessage).value_or(""));
  return status == 0 && unpackFailed ? unpacked : status;
}

RunMarker runLog(const PlannedLog& log, const BatchPlan& plan, const fs::path& runFolder) {
  RunMarker marker;
  marker.settings = settingsOf(plan);
  marker.programs = plan.programs;
  marker.log = fileStampOf(log.path);
  marker.status = log.compression == Compression::none ? analysePlain(log, plan, runFolder)
                                                       : analysePacked(log, plan, runFolder);
  if (marker.status == 0) marker.status = tabulateSwitches(log, plan, runFolder);
  if (plan.figures && marker.status == 0) {
    const std::string console = (runFolder / batchFile::figuresConsole).string();
    // One gnuplot per run: the batch already runs a job per core. The figures
    // settle within the batch's band, as the run's switches.csv does.
    ChildProcess figures(
        {plan.figuresCommand, "--gnuplots", "1", "--band", plainDecimal(plan.band)},
        {"/dev/null", console, console}, runFolder.string());
    marker.figuresStatus = endOf(figures, console);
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
