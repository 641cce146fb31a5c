#include "batch/RunBatch.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "batch/gather/BatchPage.h"
#include "batch/gather/BatchRun.h"
#include "batch/gather/DrawTrend.h"
#include "batch/gather/LogAxis.h"
#include "batch/gather/ReadRunResult.h"
#include "batch/gather/ReadWeather.h"
#include "batch/gather/SeasonGather.h"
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
#include "batch/run/RunSlurm.h"
#include "batch/season/DatePattern.h"
#include "batch/season/LogDate.h"
#include "kit/gnuplot/DrawPicture.h"
#include "kit/page/VisibleText.h"
#include "kit/program/ProgramLogName.h"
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
  std::string parallel;  // without --slurm
  SlurmTools slurm;      // with --slurm
  std::string program;
  std::string figures;  // with --figures
  std::string gnuplot;
};

// Every tool the batch will need, looked for before anything runs, so that
// a missing one stops the batch at once with one message naming them all.
Tools findTools(const BatchOptions& options) {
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
  if (options.slurm) {
    tools.slurm = {.sbatch = need("sbatch", "--slurm submits the jobs; Debian package slurm-client"),
                   .squeue = need("squeue", "--slurm waits for the jobs"),
                   .scancel = need("scancel", "--slurm cancels the jobs when stopped")};
  } else {
    tools.parallel = need("parallel", "GNU parallel runs the jobs; Debian package parallel");
  }
  tools.program = need("pointingRecoveryProbe", "analyses each log");
  if (options.figures) tools.figures = need("pointingProbeFigures", "--figures draws each run's");
  tools.gnuplot = need("gnuplot", "draws trend.svg");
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
  plan.logTimeout = options.logTimeout;
  plan.programs = programsIdentity(tools.program, tools.figures, ownPath());
  for (const FoundLog& log : logs) {
    const Compression compression = compressionOf(log.absolutePath);
    const RunNames names = runNamesFor(log.absolutePath, compression);
    plan.logs.push_back(
        {log.absolutePath.string(), names.folder, names.logName, compression, log.shownName});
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

// A batch whose output folder is held and whose plan is written.
struct Prepared {
  FoundLogs found;
  Tools tools;
  fs::path output;
  std::optional<OutputFolderLock> lock;
  BatchPlan plan;
  std::optional<WeatherTable> weather;    // --weather
  std::optional<DatePattern> datePattern;  // --date-pattern
};

// Finds the logs and the tools, holds and marks the output folder and
// writes the plan: nothing runs before all of it stands.
void prepare(const BatchOptions& options, Prepared& batch) {
  batch.found = findLogs(options.inputs, options.extensions, fs::absolute(options.outputFolder));
  for (const std::string& line : batch.found.unsearched) {
    std::fprintf(stderr, "pointingProbeBatch: %s\n", line.c_str());
  }
  if (batch.found.logs.empty()) {
    throw CommandError("no logs found in the folders that could be searched");
  }
  batch.tools = findTools(options);
  if (!options.datePattern.empty()) batch.datePattern.emplace(options.datePattern);
  if (!options.weatherFile.empty()) {
    ReadWeather weather = readWeather(options.weatherFile);
    if (!weather.note.empty()) std::fprintf(stderr, "pointingProbeBatch: %s\n", weather.note.c_str());
    batch.weather = std::move(weather.table);
  }
  stopIfInterrupted();
  batch.output = makeOutputFolder(options.outputFolder);
  batch.lock.emplace(batch.output);
  markOutputFolder(batch.output);
  linkWorker(batch.output);
  batch.plan = planFor(batch.found.logs, options, batch.tools);
  writePlan(batch.output / outputFile::plan, batch.plan);
}

// How the runs went: which logs were run now, how GNU parallel ended, and
// whether a signal stopped the batch; why a log left without a run did not
// run, unless a signal stopped it.
struct Runs {
  std::vector<std::size_t> run;
  ParallelEnd parallel;
  bool stopped = false;
  std::string unfinished = "not run: its job did not finish (see joblog); run the batch again";
};

// Has GNU parallel, or a Slurm job array with --slurm, run every log
// without a current run that ended well. Nothing the batch started outlives
// it: a job that GNU parallel left, or that lost its parent, ends here.
Runs runLogs(const Prepared& batch, const BatchOptions& options) {
  Runs runs;
  runs.run = logsToRun(batch.plan, batch.output / outputFile::runs, options.force);
  if (options.slurm) {
    runs.unfinished = "not run: its Slurm task did not finish (see the folder " +
                      std::string(outputFile::slurm) + "); run the batch again";
    if (!runs.run.empty() && !interrupted()) {
      runs.stopped = runSlurm({batch.tools.slurm, batch.output, runs.run,
                               options.slurmTasks.value_or(defaultSlurmTasks),
                               options.slurmOptions})
                         .interrupted;
    }
  } else if (!runs.run.empty() && !interrupted()) {
    const ParallelRun run{batch.tools.parallel, batch.output, runs.run,
                          logsPerJob(runs.run.size(), jobSlots(options)),
                          ::isatty(STDERR_FILENO) == 1};
    runs.parallel = runParallel(run, options);
  }
  endDescendants();
  runs.stopped = runs.stopped || runs.parallel.interrupted || interrupted();
  return runs;
}

// Every log's result in log order, and the switches gathered run by run.
struct Gathered {
  std::vector<BatchRun> results;
  std::vector<std::string> failures;  // the logs whose runs ended with an error
  std::size_t notRun = 0;             // logs without a current run
};

// The most logs that ended with an error named on the console.
constexpr std::size_t mostFailuresNamed = 10;

// "2 ended with an error: a.dat, b.dat": the count and the first few logs
// by their names as given, shown as text, then how many more.
std::string endedWithAnError(const std::vector<std::string>& failures) {
  std::string text = std::to_string(failures.size()) + " ended with an error";
  for (std::size_t i = 0; i < failures.size() && i < mostFailuresNamed; ++i) {
    text += (i == 0 ? ": " : ", ") + visibleText(failures[i]);
  }
  if (failures.size() > mostFailuresNamed) {
    text += " and " + std::to_string(failures.size() - mostFailuresNamed) + " more";
  }
  return text;
}

// When the run's log was recorded: its date, from its first record, its
// name or nowhere, and when its first sample was read.
void datedRun(BatchRun& run, const DatePattern* pattern) {
  // A log without a record has an empty one, which holds no date.
  run.date = logDate(std::string_view(run.result.start.firstRecord), run.logName, pattern);
  run.logStart = logStart(run.date, run.result.start.timeOfDay);
}

Gathered gather(const Prepared& batch, const Runs& runs, SettlingGather& settling) {
  const std::string whyNot = runs.stopped ? "not run: the batch was interrupted" : runs.unfinished;
  const fs::path runFolders = batch.output / outputFile::runs;
  Gathered gathered;
  for (std::size_t i = 0; i < batch.plan.logs.size(); ++i) {
    const PlannedLog& log = batch.plan.logs[i];
    const fs::path runFolder = runFolders / log.folder;
    const std::optional<RunMarker> marker = currentMarker(runFolder, log, batch.plan);
    BatchRun& run = gathered.results.emplace_back(
        BatchRun{batch.found.logs[i].shownName, log.folder, programReportName(log.logName),
                 readRunResult(runFolder, log.logName, marker, whyNot), {}, {}});
    datedRun(run, batch.datePattern ? &*batch.datePattern : nullptr);
    if (run.result.endedWell()) {
      settling.add(run, runFolder);
    } else {
      settling.addWithout(run);
      // A log that an interruption kept from running did not fail.
      if (marker || !runs.stopped) gathered.failures.push_back(run.logName);
    }
    if (!marker) ++gathered.notRun;
  }
  settling.finish();
  return gathered;
}

// The tables, the failure log and the page; then the pictures, of which an
// interrupted batch leaves none of an older one behind.
void writeResults(const Prepared& batch, const Runs& runs, const Gathered& gathered,
                  const SettlingGather& settling, SeasonGather& season) {
  season.finish();
  writeFileAtomically(batch.output / outputFile::summary, summaryCsv(gathered.results));
  writeFileAtomically(batch.output / runFiles::failureLog, failureLog(gathered.results));
  writeFileAtomically(batch.output / outputFile::page,
                      batchPage(gathered.results, settling.groups(), season.health()));
  if (!runs.stopped) {
    std::printf("pointingProbeBatch: %zu %s, %zu run now; %s\n", gathered.results.size(),
                gathered.results.size() == 1 ? "log" : "logs", runs.run.size(),
                endedWithAnError(gathered.failures).c_str());
  }
  for (const std::string& line : season.changeLines()) {
    std::printf("pointingProbeBatch: %s\n", line.c_str());
  }
  std::printf("Results in: %s\n", (batch.output / outputFile::summary).c_str());
  std::fflush(stdout);
  try {
    // The pictures are drawn side by side, a gnuplot per core.
    PictureDrawings pictures(batch.tools.gnuplot,
                             std::max(1U, std::thread::hardware_concurrency()));
    drawTrend(batch.output, gathered.results, pictures);
    settling.draw(pictures, logAxis(gathered.results));
    season.draw(pictures);
    pictures.finish();
  } catch (const CommandError&) {
    if (!runs.stopped) throw;
    season.removePictures();
    for (const std::string_view picture :
         {outputFile::trend, outputFile::settleTimes, outputFile::settleTrend,
          outputFile::settleError, ResponsePictures::spectraPicture,
          ResponsePictures::overshootPicture}) {
      fs::remove(batch.output / picture);
    }
  }
}

// The batch's exit status, said once on standard error when it is no
// plain success: interrupted, it tells what ran and what did not.
int endingStatus(const Prepared& batch, const Runs& runs, const Gathered& gathered) {
  if (runs.stopped) {
    const int signal = interruption();
    std::string errors;
    if (!gathered.failures.empty()) errors = "; " + endedWithAnError(gathered.failures);
    std::fprintf(stderr, "pointingProbeBatch: %zu %s: %zu run, %zu not run (interrupted: %s)%s\n",
                 gathered.results.size(), gathered.results.size() == 1 ? "log" : "logs",
                 gathered.results.size() - gathered.notRun, gathered.notRun,
                 signal == 0 ? "signal" : ::strsignal(signal), errors.c_str());
    return statusForSignal(signal == 0 ? SIGTERM : signal);
  }
  if (runs.parallel.status != 0) {
    std::fprintf(stderr, "pointingProbeBatch: GNU parallel ended with status %d (see %s)\n",
                 runs.parallel.status, (batch.output / outputFile::jobLog).c_str());
  }
  const bool searched = batch.found.unsearched.empty();
  return gathered.failures.empty() && runs.parallel.status == 0 && searched ? 0 : 1;
}

}  // namespace

int runBatch(const BatchOptions& options) {
  Prepared batch;
  prepare(options, batch);
  const Runs runs = runLogs(batch, options);
  SeasonGather season(batch.output, options.baseline, std::move(batch.weather));
  SettlingGather settling(batch.output, options.groupPattern, season);
  const Gathered gathered = gather(batch, runs, settling);
  writeResults(batch, runs, gathered, settling, season);
  return endingStatus(batch, runs, gathered);
}

}  // namespace probe
