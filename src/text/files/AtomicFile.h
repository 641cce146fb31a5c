#pragma once

#include <filesystem>
#include <string_view>

namespace probe {

// A file written whole or not at all: its content goes to a new file of a
// unique name beside it, created for this write alone (so no link planted
// under a fixed name can redirect it), which replaces the file in one rename
// once complete. A reader sees the old file or the new one, never a part; a
// write that is given up leaves nothing. The new file takes the process's
// umask like any file.
class AtomicFile {
 public:
  // Throws CommandError naming the file and the system's reason.
  explicit AtomicFile(std::filesystem::path file);
  // Removes the new file unless it was put in place.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // The new file, open for writing, for a child to write to.
  int descriptor() const { return fd_; }
  void write(std::string_view text);
  // Closes the new file and renames it into place.
  void commit();

 private:
  [[noreturn]] void fail(const std::filesystem::path& name) const;

  std::filesystem::path file_;
  std::filesystem::path passing_;
  int fd_ = -1;
  bool committed_ = false;
};

// Writes the whole content as an AtomicFile.
void writeFileAtomically(const std::filesystem::path& file, std::string_view content);

// The permissions a new file or folder gets, `requested` less the umask.
unsigned permissionsFor(unsigned requested);

}  // namespace probe
