#include "watch/WatchLog.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "kit/settling/SwitchesCsv.h"
#include "text/process/ChildProcess.h"
#include "text/files/CommandError.h"
#include "text/process/FindTool.h"
#include "text/files/FollowedFile.h"
#include "text/process/ExitStatus.h"
#include "text/process/Interruption.h"
#include "watch/finish/FinalRun.h"
#include "watch/live/LiveRun.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace probe {
namespace {

// Whether the process has ended: gone, or a zombie that nobody reaped.
bool ended(pid_t pid) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// Messages other than the switches' lines: on standard error when standard
// output holds only the table's rows.
void say(const WatchOptions& options, const std::string& message) {
  std::FILE* to = options.csv ? stderr : stdout;
  std::fputs((message + "\n").c_str(), to);
  std::fflush(to);
}

}  // namespace

int watchLog(const WatchOptions& options) {
  LiveSettings settings;
  settings.program = findTool("pointingRecoveryProbe");
  if (settings.program.empty()) {
    throw CommandError("pointingRecoveryProbe found neither beside pointingProbeWatch nor on PATH");
  }
  const fs::path log = fs::absolute(options.log);
  settings.logName = log.filename().string();
  if (settings.logName.empty()) throw CommandError(options.log + ": not a file's name");
  settings.programWords = options.programWords;
  settings.runFolder = fs::absolute(options.runFolder);
  std::error_code error;
  fs::create_directories(settings.runFolder, error);
  if (error) throw CommandError(options.runFolder + ": " + error.message());
  settings.interval = options.interval;
  settings.csv = options.csv;
  settings.colour = !options.csv && ::isatty(STDOUT_FILENO);
  if (options.csv) {
    std::fputs((SwitchesCsv::headerLine() + "\n").c_str(), stdout);
    std::fflush(stdout);
  }

  std::optional<LivePage> page;
  if (options.figures) {
    page.emplace(settings.runFolder, settings.logName);
    settings.page = &*page;
  }

  FollowedFile followed(log.string(), options.interval);
  auto live = std::make_unique<LiveRun>(settings);
  bool feeding = true;
  Clock::time_point lastLine = Clock::now();
  const auto take = [&](std::chrono::milliseconds wait) {
    std::string_view text;
    const FollowedFile::Next next = followed.next(text, wait);
    if (next == FollowedFile::Next::text) {
      lastLine = Clock::now();
      if (feeding) feeding = live->feed(text);
    } else if (next == FollowedFile::Next::startOver) {
      say(options, "pointingProbeWatch: " + options.log +
                       " was truncated or replaced: starting over from its first line");
      live.reset();
      live = std::make_unique<LiveRun>(settings);
      feeding = true;
    }
    return next;
  };

  while (!interrupted()) {
    if (options.loggerPid && ended(*options.loggerPid)) break;
    if (options.idle && Clock::now() - lastLine >= *options.idle) break;
    take(options.interval);
  }
  // Once more: what the logger wrote last.
  while (take(std::chrono::milliseconds(0)) != FollowedFile::Next::nothing) {
  }
  const int lastPrinted = live->finish();
  live.reset();

  int status = finalRun(settings, log, lastPrinted);
  if (options.figures && status == 0) {
    // The figures command draws the pictures from the final run's files.
    const std::string figures = findTool("pointingProbeFigures");
    ChildProcess::Streams streams{"/dev/null", "", ""};
    streams.outputDescriptor = STDERR_FILENO;
    ChildProcess draw({figures.empty() ? "pointingProbeFigures" : figures}, streams,
                      settings.runFolder.string());
    if (!draw.started()) std::fprintf(stderr, "pointingProbeWatch: %s\n", draw.failure().c_str());
    status = draw.started() ? draw.wait() : 127;
  }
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
