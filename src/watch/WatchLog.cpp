#include "watch/WatchLog.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "kit/program/ProgramLogName.h"
#include "kit/settling/SwitchesCsv.h"
#include "output/RunFileNames.h"
#include "text/files/CommandError.h"
#include "text/files/FollowedFile.h"
#include "text/process/ChildProcess.h"
#include "text/process/ExitStatus.h"
#include "text/process/FindTool.h"
#include "text/process/Interruption.h"
#include "text/process/ProcessState.h"
#include "watch/finish/FinalRun.h"
#include "watch/live/LiveRun.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace probe {
namespace {

// Messages other than the switches' lines: on standard error when standard
// output holds only the table's rows.
void say(const WatchOptions& options, const std::string& message) {
  std::FILE* to = options.csv ? stderr : stdout;
  std::fputs(("pointingProbeWatch: " + message + "\n").c_str(), to);
  std::fflush(to);
}

// The names in a run folder that are the program's or the watch's.
bool isWatchFile(std::string_view name) {
  for (const std::string_view file :
       {runFiles::plotData, runFiles::plotScript, runFiles::switchTable, runFiles::failureLog,
        runFiles::figuresFolder, SwitchesCsv::fileName, LiveRun::folderName}) {
    if (name == file) return true;
  }
  return false;
}

// The settings of the live and the final run; refuses, before anything
// runs, a log that is a folder or cannot be read, and a run folder that
// holds another file under the log's name.
LiveSettings setUp(const WatchOptions& options, const fs::path& log) {
  LiveSettings settings;
  settings.program = findTool("pointingRecoveryProbe");
  if (settings.program.empty()) {
    throw CommandError("pointingRecoveryProbe found neither beside pointingProbeWatch nor on PATH");
  }
  if (log.filename().empty()) throw CommandError(options.log + ": not a file's name");
  settings.logName = programLogName(log.filename().string(), isWatchFile);
  settings.programWords = options.programWords;
  settings.runFolder = fs::absolute(options.runFolder);
  settings.interval = options.interval;
  settings.csv = options.csv;
  settings.colour = !options.csv && ::isatty(STDOUT_FILENO);

  std::error_code error;
  const fs::path link = settings.runFolder / settings.logName;
  const fs::file_status there = fs::symlink_status(link, error);
  if (fs::exists(there) && !fs::is_symlink(there) && !fs::equivalent(link, log, error)) {
    throw CommandError(link.string() + " is not " + options.log +
                       ": the run needs that name for a link to the log");
  }
  return settings;
}

// The log followed and analysed as it is written, until the logger ends,
// the log stays idle or a signal comes. The live run starts once the log is
// there, and nothing is made before: a log that never appeared leaves
// nothing behind. Returns the number of the last switch printed; none when
// the log never appeared.
std::optional<int> follow(const WatchOptions& options, LiveSettings& settings, const fs::path& log,
                          std::optional<LivePage>& page) {
  FollowedFile followed(log.string(), options.interval);
  std::unique_ptr<LiveRun> live;
  bool feeding = true;
  Clock::time_point lastLine = Clock::now();
  const auto start = [&] {
    std::error_code error;
    fs::create_directories(settings.runFolder, error);
    if (error) throw CommandError(options.runFolder + ": " + error.message());
    if (options.figures && !page) {
      page.emplace(settings.runFolder, options.log);
      settings.page = &*page;
    }
    live = std::make_unique<LiveRun>(settings);
    feeding = true;
  };
  const auto take = [&](std::chrono::milliseconds wait) {
    std::string_view text;
    const FollowedFile::Next next = followed.next(text, wait);
    if (followed.opened() && !live) start();
    if (next == FollowedFile::Next::text) {
      lastLine = Clock::now();
      if (feeding) feeding = live->feed(text);
    } else if (next == FollowedFile::Next::startOver) {
      say(options, options.log + " was truncated or replaced: starting over from its first line");
      live.reset();
      start();
    }
    return next;
  };

  if (!fs::exists(log)) {
    std::fprintf(stderr, "pointingProbeWatch: waiting for %s to appear\n", options.log.c_str());
  }
  while (!interrupted()) {
    if (options.loggerPid && processEnded(*options.loggerPid)) break;
    if (options.idle && Clock::now() - lastLine >= *options.idle) break;
    take(options.interval);
  }
  // Once more: what the logger wrote last.
  while (take(std::chrono::milliseconds(0)) != FollowedFile::Next::nothing) {
  }
  if (!live) return std::nullopt;
  const int lastPrinted = live->finish();
  live.reset();
  return lastPrinted;
}

// The figures command draws every picture from the final run's files.
int drawFigures(const LiveSettings& settings) {
  const std::string figures = findTool("pointingProbeFigures");
  ChildProcess::Streams streams{"/dev/null", "", ""};
  streams.outputDescriptor = STDERR_FILENO;
  ChildProcess draw({.arguments = {figures.empty() ? "pointingProbeFigures" : figures},
                     .streams = streams,
                     .folder = settings.runFolder.string()});
  if (!draw.started()) std::fprintf(stderr, "pointingProbeWatch: %s\n", draw.failure().c_str());
  return draw.wait();
}

}  // namespace

int watchLog(const WatchOptions& options) {
  const fs::path log = fs::absolute(options.log);
  LiveSettings settings = setUp(options, log);
  if (options.csv) {
    std::fputs((SwitchesCsv::headerLine() + "\n").c_str(), stdout);
    std::fflush(stdout);
  }
  std::optional<LivePage> page;
  const std::optional<int> lastPrinted = follow(options, settings, log, page);
  if (!lastPrinted) {
    std::fprintf(stderr, "pointingProbeWatch: %s never appeared: nothing was analysed\n",
                 options.log.c_str());
    return interrupted() ? statusForSignal(interruption()) : 1;
  }

  int status = finalRun(settings, log, *lastPrinted);
  if (options.figures && status == 0) status = drawFigures(settings);
  // Without the figures command's page, the live one stops reloading.
  if (page && status != 0) page->end();
  if (interrupted()) {
    std::fprintf(stderr,
                 "pointingProbeWatch: interrupted (signal %d): the results are those of the log "
                 "so far\n",
                 interruption());
    return statusForSignal(interruption());
  }
  return status;
}

}  // namespace probe
