#include "batch/RunBatch.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "batch/gather/BatchPage.h"
#include "batch/gather/BatchRun.h"
#include "batch/gather/DrawTrend.h"
#include "batch/gather/ReadRunResult.h"
#include "batch/gather/SummaryCsv.h"
#include "batch/plan/BatchPlan.h"
#include "batch/plan/FindLogs.h"
#include "batch/plan/JobSlots.h"
#include "batch/plan/LogsPerJob.h"
#include "batch/plan/RunNames.h"
#include "batch/run/OutputFolderLock.h"
#include "batch/run/RunMarker.h"
#include "batch/run/RunParallel.h"
#include "output/RunFileNames.h"
#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"
#include "text/files/FindTool.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

void requireTool(std::string_view name, std::string_view purpose) {
  if (findTool(name).empty()) {
    throw CommandError(std::string(name) + " is neither beside pointingProbeBatch nor on PATH; " +
                       std::string(purpose));
  }
}

fs::path makeOutputFolder(const std::string& name) {
  const fs::path folder = fs::absolute(name).lexically_normal();
  std::error_code error;
  fs::create_directories(folder / "runs", error);
  if (error) throw CommandError(name + ": cannot make the output folder: " + error.message());
  return folder;
}

BatchPlan planFor(const std::vector<FoundLog>& logs, const BatchOptions& options) {
  BatchPlan plan;
  plan.programWords = options.programWords;
  plan.figures = options.figures;
  for (const FoundLog& log : logs) {
    const Compression compression = compressionOf(log.absolutePath);
    const RunNames names = runNamesFor(log.absolutePath, compression);
    plan.logs.push_back({log.absolutePath.string(), names.folder, names.logName, compression});
  }
  return plan;
}

// The logs to run now, by their places in the plan: those without a
// complete run under the same settings, or all of them when forced.
std::vector<std::size_t> logsToRun(const BatchPlan& plan, const fs::path& runs, bool force) {
  const std::string settings = settingsOf(plan);
  std::vector<std::size_t> numbers;
  for (std::size_t i = 0; i < plan.logs.size(); ++i) {
    const std::optional<RunMarker> marker = readMarker(runs / plan.logs[i].folder);
    if (force || !marker || marker->settings != settings) numbers.push_back(i + 1);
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
  const std::vector<FoundLog> logs =
      findLogs(options.inputs, options.extensions, fs::absolute(options.outputFolder));
  requireTool("pointingRecoveryProbe", "the batch runs it on each log");
  if (options.figures) requireTool("pointingProbeFigures", "--figures runs it in each run folder");
  const std::string worker = ownPath();
  if (worker.empty()) throw CommandError("cannot tell where this program is (/proc/self/exe)");

  const fs::path output = makeOutputFolder(options.outputFolder);
  const OutputFolderLock lock(output);
  const fs::path runs = output / "runs";
  const BatchPlan plan = planFor(logs, options);
  const fs::path planFile = output / "plan";
  writePlan(planFile, plan);

  const std::vector<std::size_t> toRun = logsToRun(plan, runs, options.force);
  int parallelStatus = 0;
  if (!toRun.empty()) {
    ParallelRun run{worker,
                    planFile.string(),
                    (output / "joblog").string(),
                    toRun,
                    logsPerJob(toRun.size(), jobSlots(options)),
                    ::isatty(STDERR_FILENO) == 1};
    parallelStatus = runParallel(run, options);
  }

  std::vector<BatchRun> results;
  std::size_t failures = 0;
  for (std::size_t i = 0; i < plan.logs.size(); ++i) {
    const PlannedLog& log = plan.logs[i];
    results.push_back({logs[i].shownName, log.folder, reportNameFor(log.logName),
                       readRunResult(runs / log.folder, log.logName)});
    if (!results.back().result.endedWell()) ++failures;
  }
  writeFileAtomically(output / "summary.csv", summaryCsv(results));
  writeFileAtomically(output / runFiles::failureLog, failureLog(results));
  if (options.figures) writeFileAtomically(output / "index.html", batchPage(results));

  std::printf("pointingProbeBatch: %zu log%s, %zu run now; %zu ended with an error\n",
              results.size(), results.size() == 1 ? "" : "s", toRun.size(), failures);
  std::printf("Results in: %s\n", (output / "summary.csv").c_str());
  std::fflush(stdout);
  if (parallelStatus != 0) {
    std::fprintf(stderr, "pointingProbeBatch: GNU parallel ended with status %d\n", parallelStatus);
  }
  drawTrend(output, results);
  return failures == 0 ? 0 : 1;
}

}  // namespace probe
