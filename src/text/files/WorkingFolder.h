#pragma once

#include <filesystem>

namespace probe {

// A folder as the working folder for as long as this lives, then the one
// before it again: for readers that take the names of the files they read
// as they stand in that folder.
class WorkingFolder {
 public:
  // Throws CommandError naming the folder when it cannot be entered.
  explicit WorkingFolder(const std::filesystem::path& folder);
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  int back_;
};

}  // namespace probe
