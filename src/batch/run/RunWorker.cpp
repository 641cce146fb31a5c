#include "batch/run/RunWorker.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "batch/plan/BatchPlan.h"
#include "batch/plan/OutputFolderFiles.h"
#include "batch/plan/RunFolderFiles.h"
#include "batch/plan/RunNames.h"
#include "batch/run/RunLog.h"
#include "batch/run/RunMarker.h"
#include "kit/program/ProgramCall.h"
#include "kit/settling/SwitchesCsv.h"
#include "kit/settling/WriteRunSwitches.h"
#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"
#include "text/process/ChildProcess.h"
#include "text/process/ExitStatus.h"
#include "text/process/Interruption.h"
#include "text/process/WaitWhileBusy.h"
#include "text/reading/CountIn.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

// How far the analysing process has come through the worker's logs, shared
// with it: the logs begun and the logs marked finished, counted from the
// first. A log begun and not finished when the process ended is the one it
// did not come through.
struct Progress {
  std::atomic<std::uint32_t> begun{0};
  std::atomic<std::uint32_t> finished{0};
};

// Memory that this process and the children it forks share.
class SharedProgress {
 public:
  SharedProgress() {
    void* memory = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw CommandError("no memory to share with the analysis");
    progress_ = new (memory) Progress;
  }
  ~SharedProgress() { ::munmap(progress_, sizeof(Progress)); }
  SharedProgress(const SharedProgress&) = delete;
  SharedProgress& operator=(const SharedProgress&) = delete;
  Progress& operator*() const { return *progress_; }

 private:
  Progress* progress_;
};

void say(const std::string& message) {
  std::fprintf(stderr, "pointingProbeBatch: %s\n", message.c_str());
}

// Runs one log; a run folder or marker that cannot be written is reported
// and the worker goes on: 1 then, else 0.
int runOne(const PlannedLog& log, const BatchPlan& plan, const fs::path& runs, RunWay way) {
  try {
    runLog(log, plan, runs / log.folder, way);
    return 0;
  } catch (const CommandError& e) {
    say(e.what());
    return 1;
  }
}

// The analysing process: the logs from `first` on, each in this process,
// with the progress shared.
int analyseInProcess(const BatchPlan& plan, const std::vector<const PlannedLog*>& logs,
                     std::size_t first, const fs::path& runs, Progress& progress) {
  // A reader of ours that stops early (the analysis at a switch limit) must
  // not end us.
  ::signal(SIGPIPE, SIG_IGN);
  int status = 0;
  for (std::size_t i = first; i < logs.size(); ++i) {
    progress.begun = static_cast<std::uint32_t>(i + 1);
    status = std::max(status, runOne(*logs[i], plan, runs, RunWay::inProcess));
    progress.finished = static_cast<std::uint32_t>(i + 1);
  }
  return status;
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
    say(e.what());
    return 2;
  }
  int status = 0;
  std::vector<const PlannedLog*> logs;
  for (const std::string& number : logNumbers) {
    const std::size_t place = countIn(number, plan.logs.size()).value_or(0);
    if (place == 0) {
      say("no log " + number + " in the plan");
      status = 2;
    } else {
      logs.push_back(&plan.logs[place - 1]);
    }
  }
  const fs::path runs = fs::absolute(planFile).parent_path() / outputFile::runs;
  const SharedProgress shared;
  Progress& progress = *shared;
  std::size_t next = 0;
  try {
    // The logs are analysed in a process of this one's making, one after
    // the other. Should it not come to the end of a log (a crash, or a hang
    // that the log timeout ends), that log is run alone by the program,
    // where its ending becomes its run's error, and a new process takes
    // the logs after it.
    while (next < logs.size()) {
      progress.begun = progress.finished = static_cast<std::uint32_t>(next);
      const std::size_t first = next;
      ChildProcess analysis({.arguments = {"pointingProbeBatch (analysis)"},
                             .body = [&] {
                               return analyseInProcess(plan, logs, first, runs, progress);
                             }});
      const std::optional<int> ended = analysis.started()
                                           ? waitWhileBusy(analysis, plan.logTimeout)
                                           : std::optional<int>(127);
      next = progress.finished;
      if (next == logs.size()) {
        status = std::max(status, ended.value_or(1));
        break;
      }
      if (progress.begun > progress.finished) {
        const PlannedLog& log = *logs[next];
        say("the analysis of " + log.path + " did not come to its end " +
            (ended ? "(exit status " + std::to_string(*ended) + ")" : "(no progress)") +
            "; it is run alone");
        status = std::max(status, runOne(log, plan, runs, RunWay::alone));
        ++next;
      } else if (next == first) {
        // Ended before it began a log: a new one would fare no better.
        say(analysis.started() ? "the analysis ended before its first log (exit status " +
                                     std::to_string(ended.value_or(-1)) + ")"
                               : "cannot start the analysis: " + analysis.failure());
        return std::max(status, 1);
      }
    }
  } catch (const Interrupted& e) {
    // The log in hand is left unmarked; the link to its pipe went with the
    // analysis, whose process is gone.
    if (progress.begun > progress.finished && progress.begun <= logs.size()) {
      const PlannedLog& log = *logs[progress.begun - 1];
      std::error_code error;
      if (fs::is_symlink(fs::symlink_status(runs / log.folder / log.logName, error)) &&
          log.compression != Compression::none) {
        fs::remove(runs / log.folder / log.logName, error);
      }
    }
    return e.exitStatus();
  }
  return status;
}

}  // namespace probe
