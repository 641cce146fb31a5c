/*
 * Turns a name into an open file: the name is checked for length, then against the files already
 * open in the run, and only then handed to open(). Both writing entries share openOutput and
 * differ in the append flag; reading has its own path so that its failures can follow the caller's
 * OnFailure. The open-file check compares device and inode through stat, so two names for one file
 * count as the same.
 */
#include "text/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "text/files/OpenFiles.h"
#include "text/files/RunEnd.h"

namespace probe {
namespace {

// A name of more than this many characters cannot be looked up or opened.
constexpr std::size_t longestName = 4095;

[[noreturn]] void openFailure(std::string_view name, int unit, SourcePlace where,
                              std::string_view condition, OnFailure onFailure = OnFailure::endRun) {
  fatalReport(Locus{where, unit, name, onFailure}, condition);
}

bool isCharacterDevice(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// The same file (device and inode) must not be opened twice in a run;
// terminals and other character devices may be.
void refuseIfOpen(const std::string& name, int unit, SourcePlace where) {
  if (fileIsOpen(name) && !isCharacterDevice(name)) {
    openFailure(name, unit, where, "File already opened in another unit");
  }
}

// AT_EACCESS asks for the effective user and group, the ids open() is judged by, where plain
// access() would use the real ones.
bool permitted(const std::string& path, int mode) {
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

// The access follows the user's permissions on the file, or on the directory
// that would hold it; a file that is neither readable nor writable is asked
// for both, so that the system names the refusal.
OutputFile::Access chooseAccess(const std::string& name) {
  std::string subject = name;
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    const std::size_t slash = name.rfind('/');
    // The directory part: "out/run.txt" asks about "out", "/run.txt" about "/", and "run.txt"
    // about ".".
    subject = slash == std::string::npos ? "." : name.substr(0, slash == 0 ? 1 : slash);
  }
  const bool readable = permitted(subject, R_OK);
  const bool writable = permitted(subject, W_OK);
  if (readable && !writable) return OutputFile::Access::readOnly;
  if (writable && !readable) return OutputFile::Access::writeOnly;
  return OutputFile::Access::readWrite;
}

std::unique_ptr<OutputFile> openOutput(std::string_view nameView, int unit, bool append,
                                       SourcePlace where) {
  const std::string name(nameView);
  if (name.size() > longestName) openFailure(name, unit, where, std::strerror(ENAMETOOLONG));
  refuseIfOpen(name, unit, where);
  const OutputFile::Access access = chooseAccess(name);
  // O_TRUNC is left out because cutting is left to OutputFile, through cutOldContent below.
  int flags = O_CREAT | O_CLOEXEC | (append ? O_APPEND : 0);
  switch (access) {
    case OutputFile::Access::readOnly:
      flags |= O_RDONLY;
      break;
    case OutputFile::Access::writeOnly:
      flags |= O_WRONLY;
      break;
    case OutputFile::Access::readWrite:
      flags |= O_RDWR;
      break;
  }
  const int fd = ::open(name.c_str(), flags, 0666);
  if (fd < 0) openFailure(name, unit, where, std::strerror(errno));
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  OutputFile::Conduct conduct;
  // Only a regular file has old content to cut; a device, a pipe or a file that fstat fails on is
  // left alone, and so is one opened for append.
  conduct.cutOldContent = regular && !append;
  return std::make_unique<OutputFile>(fd, unit, name, access, conduct);
}

}  // namespace

std::unique_ptr<OutputFile> openFile(std::string_view name, int unit, SourcePlace where) {
  return openOutput(name, unit, false, where);
}

std::unique_ptr<OutputFile> openForAppend(std::string_view name, int unit, SourcePlace where) {
  return openOutput(name, unit, true, where);
}

std::unique_ptr<LineInput> openForReading(std::string_view nameView, int unit, OnFailure onFailure,
                                          SourcePlace where) {
  const std::string name(nameView);
  if (name.size() > longestName) {
    openFailure(name, unit, where, std::strerror(ENAMETOOLONG), onFailure);
  }
  // Spelled out rather than calling refuseIfOpen, which takes no OnFailure and would use the
  // default even for a caller that asked for an exception.
  if (fileIsOpen(name) && !isCharacterDevice(name)) {
    openFailure(name, unit, where, "File already opened in another unit", onFailure);
  }
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) openFailure(name, unit, where, std::strerror(errno), onFailure);
  struct stat st {};
  // open() accepts a directory for reading and only read() would refuse it, so it is turned away
  // here; the descriptor is closed first because openFailure does not return.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    openFailure(name, unit, where, std::strerror(EISDIR), onFailure);
  }
  return std::make_unique<LineInput>(fd, unit, name, true, onFailure);
}

bool fileExists(std::string_view nameView) {
  if (nameView.empty() || nameView.size() > longestName) return false;
  const std::string name(nameView);
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0;
}

bool fileIsOpen(std::string_view nameView) {
  if (nameView.empty() || nameView.size() > longestName) return false;
  const std::string name(nameView);
  struct stat st {};
  // A file still open here but deleted under this name answers false, as stat then finds nothing.
  return ::stat(name.c_str(), &st) == 0 && openFiles::contains(st.st_dev, st.st_ino);
}

}  // namespace probe
