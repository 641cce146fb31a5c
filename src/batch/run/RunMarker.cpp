/*
 * Writes and reads a run's marker as text: a heading, then lines of a key, a blank and a value.
 * The reader is strict and gives no marker for a line it does not expect, which makes
 * currentMarker refuse the run. runFileStamps serves both sides, runLog filling a marker and
 * currentMarker checking one, so their lists can be compared in order.
 */
#include "batch/run/RunMarker.h"

#include <string_view>

#include "batch/plan/RunFolderFiles.h"
#include "batch/plan/RunNames.h"
#include "kit/program/ProgramLogName.h"
#include "kit/response/PowerDensityTables.h"
#include "kit/settling/SwitchesCsv.h"
#include "text/files/AtomicFile.h"
#include "text/files/ReadFile.h"
#include "text/reading/FieldValue.h"

namespace probe {
namespace {

// readMarker demands this exact line, so changing it turns away the markers already written.
constexpr std::string_view heading = "pointingProbeBatch run 2";
// A marker is a few hundred bytes; more is no marker.
constexpr std::size_t largestMarker = 1 << 16;

// "key value" lines.
void addLine(std::string& text, std::string_view key, std::string_view value) {
  // The value must hold no line break, or the reader would take its rest for another line.
  text.append(key).append(" ").append(value).append("\n");
}

}  // namespace

void writeMarker(const std::filesystem::path& runFolder, const RunMarker& marker) {
  std::string text = std::string(heading) + "\n";
  addLine(text, "status", std::to_string(marker.status));
  // A dash records that no figures command ran, which differs from a status of 0.
  addLine(text, "figures", marker.figuresStatus ? std::to_string(*marker.figuresStatus) : "-");
  addLine(text, "settings", marker.settings);
  addLine(text, "programs", marker.programs);
  addLine(text, "log", stampText(marker.log));
  for (const auto& [name, stamp] : marker.files)
    addLine(text, "file", name + " " + stampText(stamp));
  writeFileAtomically(runFolder / batchFile::runMarker, text);
}

std::optional<RunMarker> readMarker(const std::filesystem::path& runFolder) {
  const std::optional<std::string> text = readFile(runFolder / batchFile::runMarker, largestMarker);
  // The last line break shows that the text was not cut short, and the loop relies on it when it
  // steps past each line.
  if (!text || !text->starts_with(std::string(heading) + "\n") || !text->ends_with('\n')) return {};
  RunMarker marker;
  // These tell a missing line from a default value, and catch a repeated one.
  bool status = false, figures = false, settings = false, programs = false, log = false;
  std::string_view rest = std::string_view(*text).substr(heading.size() + 1);
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(line.size() + 1);
    // Only the first blank splits, so a value may hold blanks itself, as a file's name and stamp
    // do.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return {};
    const std::string_view key = line.substr(0, blank), value = line.substr(blank + 1);
    if (key == "status") {
      const std::optional<std::int32_t> number = integerIn(value);
      if (!number || status) return {};
      marker.status = *number;
      status = true;
    } else if (key == "figures") {
      if (figures) return {};
      if (value != "-") {
        marker.figuresStatus = integerIn(value);
        if (!marker.figuresStatus) return {};
      }
      figures = true;
    } else if (key == "settings" && !settings) {
      marker.settings = value;
      settings = true;
    } else if (key == "programs" && !programs) {
      marker.programs = value;
      programs = true;
    } else if (key == "log" && !log) {
      const auto stamp = stampFromText(value);
      if (!stamp) return {};
      marker.log = *stamp;
      log = true;
    } else if (key == "file") {
      const std::size_t nameEnd = value.find(' ');
      if (nameEnd == std::string_view::npos) return {};
      const auto stamp = stampFromText(value.substr(nameEnd + 1));
      if (!stamp) return {};
      marker.files.emplace_back(std::string(value.substr(0, nameEnd)), *stamp);
    } else {
      // Unknown keys end here, and so does a second settings, programs or log line, because its
      // flag is already set.
      return {};
    }
  }
  // File lines are not counted: a missing one shows when currentMarker compares the lists.
  if (!status || !figures || !settings || !programs || !log) return {};
  return marker;
}

std::vector<RunFileStamp> runFileStamps(const std::filesystem::path& runFolder,
                                        const std::string& logName, bool figures) {
  std::vector<RunFileStamp> stamps;
  for (std::string& name : stampedRunFiles(programReportName(logName), figures)) {
    // An absent file keeps its place in the list, so one that appears or vanishes later makes the
    // lists differ.
    std::optional<FileStamp> stamp = fileStampOf(runFolder / name);
    stamps.emplace_back(std::move(name), stamp);
  }
  return stamps;
}

}  // namespace probe
