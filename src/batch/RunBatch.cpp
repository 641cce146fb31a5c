#include "batch/RunBatch.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "batch/gather/BatchPage.h"
#include "batch/gather/BatchRun.h"
#include "batch/gather/DrawTrend.h"
#include "batch/gather/ReadRunResult.h"
#include "batch/gather/SeasonPictures.h"
#include "batch/gather/SettlingGather.h"
#include "batch/gather/SummaryCsv.h"
#include "batch/plan/BatchPlan.h"
#include "batch/plan/FindLogs.h"
#include "batch/plan/JobSlots.h"
#include "batch/plan/LogsPerJob.h"
#include "batch/plan/OutputFolderFiles.h"
#include "batch/plan/RunNames.h"
#include "batch/run/CurrentRun.h"
#include "batch/run/OutputFolderLock.h"
#include "batch/run/RunParallel.h"
#include "output/RunFileNames.h"
#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"
#include "text/process/Descendants.h"
#include "text/process/ExitStatus.h"
#include "text/process/FindTool.h"
#include "text/process/Interruption.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

// The programs a batch runs, as found: beside this executable, else on PATH.
struct Tools {
  std::string parallel;
  std::string program;
  std::string figures;  // with --figures
  std::string gnuplot;
};

// Every tool the batch will need, looked for before anything runs, so that
// a missing one stops the batch at once with one message naming them all.
Tools findTools(const BatchOptions& options, const std::vector<FoundLog>& logs) {
  std::string missing;
  auto need = [&missing](std::string_view name, std::string_view purpose) {
    std::string found = findTool(name);
    if (found.empty()) {
      missing += std::string(missing.empty() ? "" : "; ") + std::string(name) + " (" +
                 std::string(purpose) + ")";
    }
    return found;
  };
  Tools tools;
  tools.parallel = need("parallel", "GNU parallel runs the jobs; Debian package parallel");
  tools.program = need("pointingRecoveryProbe", "analyses each log");
  if (options.figures) tools.figures = need("pointingProbeFigures", "--figures draws each run's");
  tools.gnuplot = need("gnuplot", "draws trend.svg");
  std::set<Compression> packings;
  for (const FoundLog& log : logs) packings.insert(compressionOf(log.absolutePath));
  for (const Compression compression : packings) {
    if (compression == Compression::none) continue;
    need(nameOf(compression), "unpacks the logs named *" + std::string(suffixOf(compression)));
  }
  if (!missing.empty()) {
    throw CommandError("found neither beside pointingProbeBatch nor on PATH: " + missing +
                       "; nothing was run");
  }
  return tools;
}

fs::path makeOutputFolder(const std::string& name) {
  const fs::path folder = fs::absolute(name).lexically_normal();
  std::error_code error;
  fs::create_directories(folder / outputFile::runs, error);
  if (error) throw CommandError(name + ": cannot make the output folder: " + error.message());
  return folder;
}

// Marks the folder as a batch's output, which no batch searches for logs.
void markOutputFolder(const fs::path& output) {
  if (fs::exists(fs::symlink_status(output / outputFile::folderTag))) return;
  writeFileAtomically(
      output / outputFile::folderTag,
      "The output of pointingProbeBatch: no batch searches this folder for logs.\n");
}

// The link GNU parallel starts as every job: it leads to this executable,
// whatever its folder is called.
void linkWorker(const fs::path& output) {
  const std::string self = ownPath();
  if (self.empty()) throw CommandError("cannot tell where this program is (/proc/self/exe)");
  const fs::path link = output / outputFile::worker;
  std::error_code error;
  if (fs::read_symlink(link, error) == self && !error) return;
  const fs::path passing =
      output / ("." + std::string(outputFile::worker) + "." + std::to_string(::getpid()));
  fs::remove(passing, error);
  fs::create_symlink(self, passing, error);
  if (!error) fs::rename(passing, link, error);
  if (error) {
    fs::remove(passing);
    throw CommandError(link.string() + ": " + error.message());
  }
}

BatchPlan planFor(const std::vector<FoundLog>& logs, const BatchOptions& options,
                  const Tools& tools) {
  BatchPlan plan;
  plan.programWords = options.programWords;
  plan.figures = options.figures;
  plan.program = tools.program;
  plan.figuresCommand = tools.figures;
  plan.band = options.band;
  plan.programs = programsIdentity(tools.program, tools.figures, ownPath());
  for (const FoundLog& log : logs) {
    const Compression compression = compressionOf(log.absolutePath);
    const RunNames names = runNamesFor(log.absolutePath, compression);
    plan.logs.push_back({log.absolutePath.string(), names.folder, names.logName, compression});
  }
  return plan;
}

// The logs to run now, by their places in the plan: every one without a
// current run that ended well, or all of them when forced.
std::vector<std::size_t> logsToRun(const BatchPlan& plan, const fs::path& runs, bool force) {
  std::vector<std::size_t> numbers;
  for (std::size_t i = 0; i < plan.logs.size(); ++i) {
    const PlannedLog& log = plan.logs[i];
    const std::optional<RunMarker> marker = currentMarker(runs / log.folder, log, plan);
    if (force || !marker || !marker->endedWell()) numbers.push_back(i + 1);
  }
  return numbers;
}

std::string failureLog(const std::vector<BatchRun>& runs) {
  std::string text;
  for (const BatchRun& run : runs) {
    for (const std::string& line : run.result.failureLogLines) text += line + "\n";
  }
  return text;
}

}  // namespace

int runBatch(const BatchOptions& options) {
  const FoundLogs found =
      findLogs(options.inputs, options.extensions, fs::absolute(options.outputFolder));
  for (const std::string& line : found.unsearched) {
    std::fprintf(stderr, "pointingProbeBatch: %s\n", line.c_str());
  }
  if (found.logs.empty()) throw CommandError("no logs found in the folders that could be searched");
  const Tools tools = findTools(options, found.logs);
  stopIfInterrupted();

  const fs::path output = makeOutputFolder(options.outputFolder);
  const OutputFolderLock lock(output);
  markOutputFolder(output);
  linkWorker(output);
  const fs::path runs = output / outputFile::runs;
  const BatchPlan plan = planFor(found.logs, options, tools);
  writePlan(output / outputFile::plan, plan);

  const std::vector<std::size_t> toRun = logsToRun(plan, runs, options.force);
  ParallelEnd parallel;
  if (!toRun.empty() && !interrupted()) {
    ParallelRun run{tools.parallel, output, toRun, logsPerJob(toRun.size(), jobSlots(options)),
                    ::isatty(STDERR_FILENO) == 1};
    parallel = runParallel(run, options);
  }
  // Nothing the batch started outlives it: a job that GNU parallel left,
  // or that lost its parent, ends here.
  endDescendants();
  const bool stopped = parallel.interrupted || interrupted();

  const std::string whyNot = stopped ? "not run: the batch was interrupted"
                                     : "not run: its job did not finish (see joblog); run the "
                                       "batch again";
  std::vector<BatchRun> results;
  SettlingGather settling(output, options.groupPattern);
  std::size_t failures = 0, notRun = 0;
  for (std::size_t i = 0; i < plan.logs.size(); ++i) {
    const PlannedLog& log = plan.logs[i];
    const fs::path runFolder = runs / log.folder;
    const std::optional<RunMarker> marker = currentMarker(runFolder, log, plan);
    BatchRun& run = results.emplace_back(
        BatchRun{found.logs[i].shownName, log.folder, reportNameFor(log.logName),
                 readRunResult(runFolder, log.logName, marker, whyNot)});
    if (run.result.endedWell()) {
      settling.add(run, runFolder);
    } else {
      settling.addWithout(run);
      // A log that an interruption kept from running did not fail.
      if (marker || !stopped) ++failures;
    }
    if (!marker) ++notRun;
  }
  settling.finish();
  writeFileAtomically(output / outputFile::summary, summaryCsv(results));
  writeFileAtomically(output / runFiles::failureLog, failureLog(results));
  writeFileAtomically(output / outputFile::page, batchPage(results, settling.groups()));
  const char* const logs = results.size() == 1 ? "log" : "logs";
  // Interrupted, the batch says once what happened, on standard error, once
  // it has ended everything; "run" counts the logs with a result.
  if (!stopped) {
    std::printf("pointingProbeBatch: %zu %s, %zu run now; %zu ended with an error\n",
                results.size(), logs, toRun.size(), failures);
  }
  std::printf("Results in: %s\n", (output / outputFile::summary).c_str());
  std::fflush(stdout);
  try {
    drawTrend(output, results, tools.gnuplot);
    settling.draw(tools.gnuplot);
  } catch (const CommandError&) {
    // An interrupted batch leaves no pictures of an older one behind.
    if (!stopped) throw;
    for (const std::string_view picture :
         {outputFile::trend, outputFile::settleTimes, outputFile::settleTrend, outputFile::settleError,
          ResponsePictures::spectraPicture, ResponsePictures::overshootPicture}) {
      fs::remove(output / picture);
    }
  }

  if (stopped) {
    const int signal = interruption();
    std::string errors;
    if (failures > 0) errors = "; " + std::to_string(failures) + " ended with an error";
    std::fprintf(stderr, "pointingProbeBatch: %zu %s: %zu run, %zu not run (interrupted: %s)%s\n",
                 results.size(), logs, results.size() - notRun, notRun,
                 signal == 0 ? "signal" : ::strsignal(signal), errors.c_str());
    return statusForSignal(signal == 0 ? SIGTERM : signal);
  }
  if (parallel.status != 0) {
    std::fprintf(stderr, "pointingProbeBatch: GNU parallel ended with status %d (see %s)\n",
                 parallel.status, (output / outputFile::jobLog).c_str());
  }
  return failures == 0 && parallel.status == 0 && found.unsearched.empty() ? 0 : 1;
}

}  // namespace probe
