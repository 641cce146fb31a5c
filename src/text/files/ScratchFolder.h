#pragma once

#include <string>

namespace probe {

// A new folder beside the one a command makes, where it is built; it takes
// that folder's place only once complete, in one step, so that no half-made
// folder is ever seen and the older one stays whole until then. Removed when
// not put in place, also when the command ends early; it takes the
// process's umask like any folder.
class ScratchFolder {
 public:
  // Throws CommandError when the target exists but is not a folder, or no
  // folder can be made beside it.
  explicit ScratchFolder(std::string target);
  // Removes the folder unless it was put in place.
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

  // Puts the folder in place of the target: an older target folder and the
  // new one change places in one step, and the older one is then removed.
  void putInPlace();

 private:
  std::string target_;
  std::string path_;
  bool placed_ = false;
};

}  // namespace probe
