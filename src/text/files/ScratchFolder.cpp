#include "text/files/ScratchFolder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "text/files/CommandError.h"

namespace probe {
namespace {

// The scratch folder still to remove should the program end without
// unwinding (a fatal report of the record layer ends it with exit()).
const std::string* pending = nullptr;

void removePending() {
  if (pending == nullptr) return;
  std::error_code ignored;
  std::filesystem::remove_all(*pending, ignored);
}

void requireFolderOrNothing(const std::string& target) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
    throw CommandError(target + " exists and is not a folder; move it away to make the figures");
  }
}

}  // namespace

ScratchFolder::ScratchFolder(std::string target) : target_(std::move(target)) {
  requireFolderOrNothing(target_);
  std::string pattern = "." + target_ + "-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    throw CommandError("cannot make a folder for the figures here: " +
                       std::string(std::strerror(errno)));
  }
  path_ = name.data();
  static const bool registered = std::atexit(removePending) == 0;
  static_cast<void>(registered);
  pending = &path_;
}

ScratchFolder::~ScratchFolder() {
  pending = nullptr;
  if (placed_) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::putInPlace() {
  requireFolderOrNothing(target_);
  // The older folder steps aside first, and comes back should the new one
  // not take its place.
  const std::string older = path_ + "-older";
  const bool hadOlder = std::rename(target_.c_str(), older.c_str()) == 0;
  if (std::rename(path_.c_str(), target_.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    if (hadOlder) std::rename(older.c_str(), target_.c_str());
    throw CommandError("cannot put the figures in place as " + target_ + ": " + reason);
  }
  placed_ = true;
  pending = nullptr;
  if (hadOlder) std::filesystem::remove_all(older);
}

}  // namespace probe
