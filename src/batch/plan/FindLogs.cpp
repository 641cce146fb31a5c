#include "batch/plan/FindLogs.h"

#include <algorithm>
#include <set>

#include "batch/plan/Compression.h"
#include "batch/plan/RunFiles.h"
#include "text/files/CommandError.h"
#include "text/reading/NoCase.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

bool looksLikeLog(const std::string& name, const std::vector<std::string>& extensions) {
  if (name == runFiles::plotData) return false;
  for (const Compression c : {Compression::none, Compression::gzip, Compression::xz,
                              Compression::zstd, Compression::bzip2}) {
    for (const std::string& extension : extensions) {
      if (endsWithNoCase(name, extension + std::string(suffixOf(c)))) return true;
    }
  }
  return false;
}

bool isFolder(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  return fs::equivalent(path, folder, error);
}

// The logs under a folder, by relative path in byte order.
std::vector<fs::path> logsUnder(const fs::path& folder, const std::vector<std::string>& extensions,
                                const fs::path& outputFolder) {
  std::vector<fs::path> found;
  std::error_code error;
  fs::recursive_directory_iterator entry(folder, error), end;
  for (; !error && entry != end; entry.increment(error)) {
    std::error_code statusError;
    if (entry->is_directory(statusError)) {
      if (isFolder(entry->path(), outputFolder)) entry.disable_recursion_pending();
      continue;
    }
    if (entry->is_regular_file(statusError) &&
        looksLikeLog(entry->path().filename().string(), extensions)) {
      found.push_back(entry->path().lexically_relative(folder));
    }
  }
  if (error) throw CommandError(folder.string() + ": cannot search: " + error.message());
  std::sort(found.begin(), found.end(),
            [](const fs::path& a, const fs::path& b) { return a.string() < b.string(); });
  return found;
}

}  // namespace

std::vector<FoundLog> findLogs(const std::vector<std::string>& inputs,
                               const std::vector<std::string>& extensions,
                               const fs::path& outputFolder) {
  const std::vector<std::string> endings =
      extensions.empty() ? std::vector<std::string>{".dat"} : extensions;
  std::vector<FoundLog> logs;
  std::set<fs::path> seen;
  auto add = [&](const std::string& shown, const fs::path& path) {
    const fs::path absolute = fs::absolute(path).lexically_normal();
    if (seen.insert(absolute).second) logs.push_back({shown, absolute});
  };
  for (const std::string& input : inputs) {
    std::error_code error;
    const fs::file_status status = fs::status(input, error);
    if (fs::is_directory(status)) {
      for (const fs::path& relative : logsUnder(input, endings, outputFolder)) {
        add((fs::path(input) / relative).string(), fs::path(input) / relative);
      }
    } else if (fs::is_regular_file(status)) {
      add(input, input);
    } else if (fs::exists(status)) {
      throw CommandError(input + ": not a log file nor a folder");
    } else {
      throw CommandError(input + ": no such log or folder");
    }
  }
  if (logs.empty()) {
    std::string names;
    for (const std::string& ending : endings) names += (names.empty() ? "" : ", ") + ending;
    throw CommandError("no logs found (a log in a folder is named *" + names +
                       ", perhaps followed by .gz, .xz, .zst or .bz2)");
  }
  return logs;
}

}  // namespace probe
