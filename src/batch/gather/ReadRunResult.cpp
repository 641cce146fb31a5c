#include "batch/gather/ReadRunResult.h"

#include <cstdint>
#include <string_view>

#include "batch/plan/RunFolderFiles.h"
#include "batch/plan/RunNames.h"
#include "kit/finished/Printed.h"
#include "kit/finished/ReportReader.h"
#include "kit/program/LogStartCsv.h"
#include "kit/program/ProgramLogName.h"
#include "output/ReportPhrases.h"
#include "text/files/ReadTextLines.h"
#include "text/reading/FieldValue.h"
#include "text/reading/TextField.h"

namespace probe {
namespace {

// The summary block that ends the report, as far as it is readable.
void readReportSummary(const std::filesystem::path& report, RunResult& result) {
  const ReportSummary summary = readSummaryTolerantly(report.string());
  result.antennaType = summary.antennaType;
  result.meanAzimuth = summary.meanAzimuth.text;
  result.meanElevation = summary.meanElevation.text;
  result.settleErrorRms = summary.settleError.text;
  result.windowRmsRms = summary.rms.text;
  result.peakFailures = summary.peakFailures;
  result.stayPutFailures = summary.stayPutFailures;
  result.rmsFailures = summary.rmsFailures;
  // Azimuth, elevation and position angle in columns of 5, 3 and 6.
  if (summary.reportLine.size() >= 15)
    result.positionAngle = std::string(trimBoth(summary.reportLine.substr(15, 6)));
  if (const std::optional<std::int32_t> total = integerIn(summary.switchesInTotal)) {
    result.switchesTotal = std::to_string(*total);
    // Odd or even switches only: the averages are over half of them.
    const bool someOnly = !summary.onlyConsidered.empty();
    result.switchesConsidered = std::to_string(someOnly ? *total / 2 : *total);
  }
}

// The simple averages, which follow the console's "Simple average:" line, a
// free-form line. Only the console shows them.
void readConsoleAverages(const std::vector<std::string>& console, RunResult& result) {
  const std::string simpleAverage = " " + std::string(reportPhrases::simpleAverage);
  bool inAverages = false;
  for (const std::string& text : console) {
    const std::string_view line = text;
    if (line == simpleAverage) {
      inAverages = true;
    } else if (inAverages && line.starts_with(reportPhrases::settleError)) {
      result.settleErrorAverage = Printed::afterEquals(line).text;
    } else if (inAverages && line.starts_with(reportPhrases::windowRms)) {
      result.windowRmsAverage = Printed::afterEquals(line).text;
      return;
    }
  }
}

}  // namespace

RunResult readRunResult(const std::filesystem::path& runFolder, const std::string& logName,
                        const std::optional<RunMarker>& marker, const std::string& whyNot) {
  RunResult result;
  if (!marker) {
    result.lastError = whyNot;
    return result;
  }
  result.status = marker->status;
  result.figuresStatus = marker->figuresStatus;
  const std::filesystem::path report = runFolder / programReportName(logName);
  const std::vector<std::string> console = readTextLines(runFolder / batchFile::console);
  std::error_code error;
  result.hasReport = std::filesystem::file_size(report, error) > 0 && !error;
  result.hasConsole = !console.empty();
  // A failed run's figures, if it printed any, are of a log perhaps read
  // only in part (a decompressor that failed half-way): they stay empty.
  if (marker->status == 0) {
    readReportSummary(report, result);
    readConsoleAverages(console, result);
    result.failureLogLines = readTextLines(runFolder / runFiles::failureLog);
    result.start = readLogStart(runFolder / LogStartColumn::fileName).value_or(LogStart{});
  }
  for (const std::string& line : readTextLines(runFolder / batchFile::errors)) {
    if (!isBlank(line)) result.lastError = line;
  }
  result.hasFigures = marker->figuresStatus == 0 &&
                      std::filesystem::is_regular_file(
                          runFolder / runFiles::figuresFolder / runFiles::figuresPage, error);
  return result;
}

}  // namespace probe
