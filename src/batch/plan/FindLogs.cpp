/*
 * Resolves the given files and folders to a list of distinct logs, in the order of the inputs and
 * sorted by path within a folder. A folder is walked first and its matches collected; they then go
 * through the same add as files given directly, which drops repeats across all inputs. File name
 * endings matter only in the walk: a file given by name is taken whatever it is called. Folders
 * that cannot be read are noted in the result, and the search goes on.
 */
#include "batch/plan/FindLogs.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

#include "batch/plan/OutputFolderFiles.h"
#include "batch/plan/RunFolderFiles.h"
#include "kit/unpack/Compression.h"
#include "output/RunFileNames.h"
#include "text/files/CommandError.h"
#include "text/reading/NoCase.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

// Compares without regard to case, trying each extension with each compression suffix: with the
// extension .log, both "a.log" and "A.LOG.GZ" match. The plot data file is ruled out first, even
// if its ending would match.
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

// This batch's output folder, one marked as a batch's, or one that an
// earlier build left unmarked: its runs folder beside its plan or its lock,
// which every batch makes first.
bool isOutputFolder(const fs::path& folder, const fs::path& outputFolder) {
  std::error_code error;
  if (fs::equivalent(folder, outputFolder, error) ||
      fs::exists(fs::symlink_status(folder / outputFile::folderTag, error))) {
    return true;
  }
  // Looks at the entries themselves and not at what links point to, so a symbolic link named like
  // the runs folder does not count as one.
  return fs::is_directory(fs::symlink_status(folder / outputFile::runs, error)) &&
         (fs::is_regular_file(fs::symlink_status(folder / outputFile::plan, error)) ||
          fs::is_regular_file(fs::symlink_status(folder / outputFile::lock, error)));
}

class Search {
 public:
  Search(const std::vector<std::string>& extensions, const fs::path& outputFolder, FoundLogs& found)
      : extensions_(extensions), outputFolder_(outputFolder), found_(found) {}

  // A log given, or found under a folder given; shown as `shown`.
  void add(const std::string& shown, const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    // Device and inode identify the file behind a path, and stat follows links, so a file and a
    // link to it count once. The first name wins: a log given directly and found again in a later
    // folder keeps the name it was given.
    if (!seen_.insert({st.st_dev, st.st_ino}).second) return;
    found_.logs.push_back({shown, fs::absolute(path).lexically_normal()});
  }

  void addFolder(const std::string& shown) {
    std::vector<fs::path> logs;
    search(shown, fs::path(), logs);
    // Directory iteration has no defined order, so sorting makes the result repeatable. The
    // comparison is on the whole string: "a-b/x" comes before "a/x", because '-' sorts before '/'.
    std::sort(logs.begin(), logs.end(),
              [](const fs::path& a, const fs::path& b) { return a.string() < b.string(); });
    for (const fs::path& relative : logs) {
      const fs::path path = fs::path(shown) / relative;
      add(path.string(), path);
    }
  }

 private:
  // The logs under `top`/`below`, by their paths relative to `top`.
  void search(const std::string& top, const fs::path& below, std::vector<fs::path>& logs) {
    const fs::path folder = below.empty() ? fs::path(top) : fs::path(top) / below;
    if (isOutputFolder(folder, outputFolder_)) return;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
      const fs::path relative = below / entry->path().filename();
      // Kept apart from error, which ends the loop: an entry whose type cannot be read is passed
      // over, and the rest of the folder is still searched.
      std::error_code statusError;
      // A link to a file is accepted, but a link to a folder is not entered, so links that form a
      // circle cannot trap the walk.
      if (entry->is_symlink(statusError)) {
        if (entry->is_regular_file(statusError) &&
            looksLikeLog(relative.filename().string(), extensions_))
          logs.push_back(relative);
      } else if (entry->is_directory(statusError)) {
        search(top, relative, logs);
      } else if (entry->is_regular_file(statusError) &&
                 looksLikeLog(relative.filename().string(), extensions_)) {
        logs.push_back(relative);
      }
    }
    // Logs found before the failure stay in the list.
    if (error) found_.unsearched.push_back(folder.string() + ": cannot search: " + error.message());
  }

  const std::vector<std::string>& extensions_;
  const fs::path& outputFolder_;
  FoundLogs& found_;
  std::set<std::pair<dev_t, ino_t>> seen_;
};

}  // namespace

FoundLogs findLogs(const std::vector<std::string>& inputs,
                   const std::vector<std::string>& extensions, const fs::path& outputFolder) {
  FoundLogs found;
  Search search(extensions, outputFolder, found);
  for (const std::string& input : inputs) {
    std::error_code error;
    const fs::file_status status = fs::status(input, error);
    if (fs::is_directory(status)) {
      search.addFolder(input);
    } else if (fs::is_regular_file(status)) {
      search.add(input, input);
    } else if (fs::exists(status)) {
      throw CommandError(input + ": not a log file nor a folder");
    } else {
      throw CommandError(input + ": no such log or folder");
    }
  }
  // If some folder could not be searched, an empty list is returned with those messages instead of
  // claiming that there are no logs.
  if (found.logs.empty() && found.unsearched.empty()) {
    std::string names;
    for (const std::string& ending : extensions) names += (names.empty() ? "" : ", ") + ending;
    throw CommandError("no logs found (a log in a folder is named *" + names +
                       ", perhaps followed by .gz, .xz, .zst or .bz2)");
  }
  return found;
}

}  // namespace probe
