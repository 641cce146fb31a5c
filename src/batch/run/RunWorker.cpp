#include "batch/run/RunWorker.h"

#include <cstdio>
#include <filesystem>

#include "batch/plan/BatchPlan.h"
#include "batch/plan/RunFiles.h"
#include "batch/run/RunMarker.h"
#include "text/files/AtomicFile.h"
#include "text/files/ChildProcess.h"
#include "text/files/CommandError.h"
#include "text/files/FindTool.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

constexpr std::string_view programName = "pointingRecoveryProbe";
constexpr std::string_view figuresName = "pointingProbeFigures";

// The programs of this host, found once per worker.
struct Tools {
  std::string program = findTool(programName);
  std::string figures = findTool(figuresName);
};

// A tool that cannot be found is still named, so that the run's standard
// error says which.
std::string commandFor(const std::string& found, std::string_view name) {
  return found.empty() ? std::string(name) : found;
}

// Runs one step of a run; a step that could not start leaves its reason
// where the step's standard error would have gone.
int runStep(const std::vector<std::string>& command, const ChildProcess::Streams& streams,
            const fs::path& runFolder) {
  std::string failure;
  const int status = runProgram(command, streams, runFolder.string(), &failure);
  if (!failure.empty()) writeFileAtomically(streams.error, failure + "\n");
  return status;
}

// Puts the log into its run folder: unpacked by its decompressor, or linked
// when it is plain. The archive is only ever read.
int placeLog(const PlannedLog& log, const fs::path& runFolder) {
  const fs::path placed = runFolder / log.logName;
  const fs::path errors = runFolder / batchFile::errors;
  if (log.compression != Compression::none) {
    ChildProcess::Streams streams{log.path, placed.string(), errors.string()};
    return runStep(decompressor(log.compression), streams, runFolder);
  }
  std::error_code error;
  fs::create_symlink(log.path, placed, error);
  if (!error) return 0;
  writeFileAtomically(errors, placed.string() + ": " + error.message() + "\n");
  return 1;
}

RunMarker runLog(const PlannedLog& log, const BatchPlan& plan, const fs::path& runFolder,
                 const Tools& tools) {
  RunMarker marker;
  marker.settings = settingsOf(plan);
  marker.status = placeLog(log, runFolder);
  if (marker.status != 0) return marker;

  // The log goes first, as "./name": the program reads a number, a keyword
  // or a word that starts with "-" as a setting, and a later file name as
  // nothing; the words after it keep their meaning.
  std::vector<std::string> command{commandFor(tools.program, programName), "./" + log.logName};
  command.insert(command.end(), plan.programWords.begin(), plan.programWords.end());
  const ChildProcess::Streams programStreams{"/dev/null", (runFolder / batchFile::console).string(),
                                             (runFolder / batchFile::errors).string()};
  marker.status = runStep(command, programStreams, runFolder);

  if (plan.figures && marker.status == 0) {
    const std::string console = (runFolder / batchFile::figuresConsole).string();
    marker.figuresStatus = runStep({commandFor(tools.figures, figuresName)},
                                   {"/dev/null", console, console}, runFolder);
  }
  return marker;
}

// A log's place in the plan, from 1; none for anything else.
std::size_t logIndex(const std::string& number, std::size_t logCount) {
  if (number.empty() || number.size() > 9 ||
      number.find_first_not_of("0123456789") != std::string::npos) {
    return 0;
  }
  const std::size_t place = std::stoul(number);
  return place >= 1 && place <= logCount ? place : 0;
}

}  // namespace

int runWorker(const std::string& planFile, const std::vector<std::string>& logNumbers) {
  BatchPlan plan;
  try {
    plan = readPlan(planFile);
  } catch (const CommandError& e) {
    std::fprintf(stderr, "pointingProbeBatch: %s\n", e.what());
    return 2;
  }
  const fs::path runs = fs::absolute(planFile).parent_path() / "runs";
  const Tools tools;
  int status = 0;
  for (const std::string& number : logNumbers) {
    const std::size_t place = logIndex(number, plan.logs.size());
    if (place == 0) {
      std::fprintf(stderr, "pointingProbeBatch: no log %s in the plan\n", number.c_str());
      status = 2;
      continue;
    }
    const PlannedLog& log = plan.logs[place - 1];
    const fs::path runFolder = runs / log.folder;
    try {
      // Whatever an earlier, stopped run left goes: the run starts afresh.
      std::error_code error;
      fs::remove_all(runFolder, error);
      if (error) throw CommandError(runFolder.string() + ": " + error.message());
      fs::create_directories(runFolder, error);
      if (error) throw CommandError(runFolder.string() + ": " + error.message());
      writeMarker(runFolder, runLog(log, plan, runFolder, tools));
    } catch (const CommandError& e) {
      std::fprintf(stderr, "pointingProbeBatch: %s\n", e.what());
      if (status == 0) status = 1;
    }
  }
  return status;
}

}  // namespace probe
