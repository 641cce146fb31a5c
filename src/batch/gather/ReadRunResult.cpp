#include "batch/gather/ReadRunResult.h"

#include <cstdint>
#include <string_view>

#include "batch/plan/RunFiles.h"
#include "batch/plan/RunNames.h"
#include "batch/run/RunMarker.h"
#include "text/files/ReadTextLines.h"
#include "text/reading/FieldValue.h"

namespace probe {
namespace {

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The figure at the end of a line such as " Total position error after 1.5
// seconds =      2.5920".
std::string afterLastEquals(std::string_view line) {
  return trimmed(line.substr(line.rfind('=') + 1));
}

std::string integerText(std::string_view text) {
  const std::optional<std::int32_t> value = integerIn(text);
  return value ? std::to_string(*value) : std::string();
}

// The summary block that ends the report, after its "Summary results:" line.
void readReportSummary(const std::vector<std::string>& report, RunResult& result) {
  bool inSummary = false;
  bool someOnly = false;
  std::optional<std::int32_t> total;
  for (const std::string& text : report) {
    const std::string_view line = text;
    if (!inSummary) {
      inSummary = line == "Summary results:";
      continue;
    }
    if (line.starts_with(" There are ")) {
      total = integerIn(line.substr(11));
    } else if (line.starts_with(" Only ")) {
      someOnly = true;
    } else if (line.starts_with(" (Az,El) = (")) {
      const std::string_view pair = line.substr(12, line.rfind(')') - 12);
      const std::size_t comma = pair.find(',');
      result.meanAzimuth = trimmed(pair.substr(0, comma));
      if (comma != std::string_view::npos) result.meanElevation = trimmed(pair.substr(comma + 1));
    } else if (line.starts_with(" Total position error after")) {
      result.settleErrorRms = afterLastEquals(line);
    } else if (line.starts_with(" Total position RMS for")) {
      result.windowRmsRms = afterLastEquals(line);
    } else if (line.ends_with(" arcsec peak spec.")) {
      result.peakFailures = integerText(line);
    } else if (line.ends_with(" arcsec peak spec for 0.5 seconds")) {
      result.stayPutFailures = integerText(line);
    } else if (line.ends_with(" arcsec RMS spec.")) {
      result.rmsFailures = integerText(line);
    } else if (line.starts_with(" Report:")) {
      // Azimuth, elevation and position angle in columns of 5, 3 and 6.
      if (line.size() >= 16) result.positionAngle = trimmed(line.substr(16, 6));
    }
  }
  if (total) {
    result.switchesTotal = std::to_string(*total);
    // Odd or even switches only: the averages are over half of them.
    result.switchesConsidered = std::to_string(someOnly ? *total / 2 : *total);
  }
}

// The simple averages, which follow the console's "Simple average:" line.
void readConsoleAverages(const std::vector<std::string>& console, RunResult& result) {
  bool inAverages = false;
  for (const std::string& text : console) {
    const std::string_view line = text;
    if (line == " Simple average:") {
      inAverages = true;
    } else if (inAverages && line.starts_with(" Total position error after")) {
      result.settleErrorAverage = afterLastEquals(line);
    } else if (inAverages && line.starts_with(" Total position RMS for")) {
      result.windowRmsAverage = afterLastEquals(line);
      return;
    }
  }
}

}  // namespace

RunResult readRunResult(const std::filesystem::path& runFolder, const std::string& logName) {
  RunResult result;
  const std::optional<RunMarker> marker = readMarker(runFolder);
  if (marker) {
    result.status = marker->status;
    result.figuresStatus = marker->figuresStatus;
  }
  const std::vector<std::string> report = readTextLines(runFolder / reportNameFor(logName));
  const std::vector<std::string> console = readTextLines(runFolder / batchFile::console);
  result.hasReport = !report.empty();
  result.hasConsole = !console.empty();
  readReportSummary(report, result);
  readConsoleAverages(console, result);
  result.failureLogLines = readTextLines(runFolder / runFiles::failureLog);
  for (const std::string& line : readTextLines(runFolder / batchFile::errors)) {
    if (!trimmed(line).empty()) result.lastError = line;
  }
  if (!marker) result.lastError = "not complete: stopped, or still running; run the batch again";
  std::error_code error;
  result.hasFigures = std::filesystem::is_regular_file(
      runFolder / runFiles::figuresFolder / runFiles::figuresPage, error);
  return result;
}

}  // namespace probe
