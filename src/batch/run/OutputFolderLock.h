#pragma once

#include <filesystem>

namespace probe {

// Holds the output folder for one batch at a time: a second batch on the
// same folder would rewrite the plan that the first one's workers read.
// Taken when made (throws a CommandError when another batch holds it), and
// given back when this process and the local processes it started have all
// closed it.
class OutputFolderLock {
 public:
  explicit OutputFolderLock(const std::filesystem::path& outputFolder);
  ~OutputFolderLock();
  OutputFolderLock(const OutputFolderLock&) = delete;
  OutputFolderLock& operator=(const OutputFolderLock&) = delete;

 private:
  int fd_;
};

}  // namespace probe
