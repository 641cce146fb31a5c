/*
 * Builds in a hidden temporary sibling of the target and swaps it in by a rename; placed_ tells
 * the destructor whether path_ is still its own to remove.
 */
#include "text/files/ScratchFolder.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

void remove(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void requireFolderOrNothing(const std::string& target) {
  struct stat st {};
  // lstat does not follow links, so a link to a folder is refused too, while a missing target
  // passes.
  if (::lstat(target.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
    throw CommandError(target + " exists and is not a folder; move it away to make it anew");
  }
}

}  // namespace

ScratchFolder::ScratchFolder(std::string target) : target_(std::move(target)) {
  requireFolderOrNothing(target_);
  const std::filesystem::path targetPath(target_);
  // For the target out/report the pattern is out/.report-XXXXXX. Both names share a parent, so
  // that the rename need not cross file systems.
  const std::string pattern =
      (targetPath.parent_path() / ("." + targetPath.filename().string() + "-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    throw CommandError("cannot make a folder beside " + target_ + ": " +
                       std::string(std::strerror(errno)));
  }
  path_ = name.data();
  // mkdtemp makes a private folder; once in place it is an ordinary one.
  if (::chmod(path_.c_str(), permissionsFor(0777)) != 0) {
    throw CommandError(path_ + ": " + std::string(std::strerror(errno)));
  }
}

ScratchFolder::~ScratchFolder() {
  if (!placed_) remove(path_);
}

void ScratchFolder::putInPlace() {
  // Checked again, because the target may have changed while the folder was being built.
  requireFolderOrNothing(target_);
  if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
    // The older folder now stands where the new one was built.
    placed_ = true;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    return;
  }
  // An exchange needs both names to exist; ENOENT is taken to mean that there is no older target,
  // and a plain rename is tried.
  if (errno != ENOENT || std::rename(path_.c_str(), target_.c_str()) != 0) {
    throw CommandError("cannot put " + path_ + " in place as " + target_ + ": " +
                       std::strerror(errno));
  }
  placed_ = true;
}

}  // namespace probe
