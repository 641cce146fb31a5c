/*
 * Decides whether the working folder holds a complete run and gathers its totals. The run's own
 * files are required first. The log's name is found next, because the report's name is derived
 * from it unless the caller gives one. Once the report is known to exist, the switch sequence is
 * drawn to its end and counted, and its names and summary are copied into the result last.
 */
#include "kit/finished/FinishedRun.h"

#include <filesystem>

#include "kit/finished/LastLoggedInput.h"
#include "kit/finished/PlotScriptReader.h"
#include "kit/finished/SwitchSequence.h"
#include "kit/page/VisibleText.h"
#include "output/ReportName.h"
#include "output/RunFileNames.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"
#include "text/process/Interruption.h"

namespace probe {
namespace {

// Both names are tried before throwing, so that one message tells of everything missing, joined by
// " and ".
void requireRunFiles() {
  std::string missing;
  for (const std::string_view name : {runFiles::plotScript, runFiles::switchTable}) {
    if (fileExists(name)) continue;
    missing += missing.empty() ? "" : " and ";
    missing += name;
  }
  if (!missing.empty()) {
    throw CommandError("no finished analysis run in this folder (" + missing +
                       " missing); run pointingProbeFigures where pointingRecoveryProbe wrote "
                       "its files");
  }
}

// The log's name from the first switch's title in the plot script, or, for
// a run without switches, from the failure log.
std::optional<std::string> loggedInputName() {
  // An unfinished script throws inside next(), so the failure log is consulted only when "exit" is
  // the script's very first line.
  if (const std::optional<ScriptBlock> first = PlotScriptReader(runFiles::plotScript).next())
    return first->inputName;
  return lastLoggedInput(runFiles::failureLog);
}

}  // namespace

FinishedRun findFinishedRun(const std::optional<std::string>& reportName) {
  requireRunFiles();
  const std::optional<std::string> inputName = loggedInputName();
  FinishedRun run;
  if (reportName) {
    run.reportName = *reportName;
  } else if (inputName) {
    run.reportName = defaultReportName(*inputName);
  } else {
    throw CommandError(
        "the run measured no switch and " + std::string(runFiles::failureLog) +
        " is missing, so the log's name, and with it the report's, is unknown; name the "
        "report with --report FILE");
  }
  if (std::filesystem::is_directory(run.reportName)) {
    throw CommandError("the report " + visibleText(run.reportName) + " is a folder");
  }
  // The message may dereference inputName: without a reportName the branches above have either
  // found the log's name or thrown.
  if (!fileExists(run.reportName)) {
    throw CommandError("the run's report " + visibleText(run.reportName) + " is missing" +
                       (reportName ? std::string()
                                   : " (named after the log \"" + visibleText(*inputName) +
                                         "\"); name it with --report FILE"));
  }

  // inputName may still be empty here, when the caller named the report and the log's name was not
  // found.
  SwitchSequence sequence(run.reportName, inputName);
  while (const std::optional<SwitchRecord> record = sequence.next()) {
    // A run of many switches takes a while to check: a signal ends it here.
    stopIfInterrupted();
    ++run.switches;
    if (record->failed()) ++run.failing;
  }
  run.inputName = sequence.inputName();
  run.antennaType = sequence.antennaType();
  run.summary = sequence.summary();
  return run;
}

}  // namespace probe
