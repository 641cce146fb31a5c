/*
 * Collects content in a temporary file in the target's own folder and renames it over the target.
 * The order is construct, write as often as needed, then commit once; without a successful commit
 * the destructor unlinks the temporary file. Failed system calls end in a CommandError built from
 * errno.
 */
#include "text/files/AtomicFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "text/files/CommandError.h"
#include "text/files/WriteAll.h"

namespace probe {

unsigned permissionsFor(unsigned requested) {
  // Reading the umask means setting it; the kit reads it in one thread.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return requested & ~static_cast<unsigned>(mask);
}

AtomicFile::AtomicFile(std::filesystem::path file) : file_(std::move(file)) {
  // Hidden, so that no listing or search takes it for a result.
  const std::string pattern =
      (file_.parent_path() / ("." + file_.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) fail(file_);
  passing_ = name.data();
  // mkostemp creates the file for its owner alone; this widens it to the usual mode, 0644 under a
  // umask of 022.
  if (::fchmod(fd_, permissionsFor(0666)) != 0) fail(passing_);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !passing_.empty()) ::unlink(passing_.c_str());
}

void AtomicFile::write(std::string_view text) {
  if (!writeAll(fd_, text)) fail(passing_);
}

void AtomicFile::commit() {
  const int fd = fd_;
  // Cleared before closing, so that the destructor does not close the same number again if a step
  // below throws.
  fd_ = -1;
  if (::close(fd) != 0) fail(passing_);
  if (std::rename(passing_.c_str(), file_.c_str()) != 0) fail(file_);
  committed_ = true;
}

void AtomicFile::fail(const std::filesystem::path& name) const {
  throw CommandError(name.string() + ": " + std::strerror(errno));
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
  AtomicFile out(file);
  out.write(content);
  out.commit();
}

}  // namespace probe
