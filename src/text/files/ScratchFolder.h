#pragma once

#include <string>

namespace probe {

// A new folder next to the one the figures go to, where they are built; it
// takes that folder's place only once complete, so that no half-drawn
// figures folder is ever seen. Removed when not put in place, also when the
// program ends early.
class ScratchFolder {
 public:
  // Throws CommandError when the target exists but is not a folder, or no
  // folder can be made beside it.
  explicit ScratchFolder(std::string target);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

  // Puts the folder in place of the target; an older target folder is
  // replaced and its content removed.
  void putInPlace();

 private:
  std::string target_;
  std::string path_;
  bool placed_ = false;
};

}  // namespace probe
