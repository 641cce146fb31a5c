#pragma once

#include <string>
#include <string_view>

namespace probe {

// A text file that a command makes anew and writes as it goes, through a
// buffer: created for this write alone (an existing file or link of the
// name is an error), closed on exec, so no child inherits it. Throws
// CommandError, naming the file, when it cannot be made or written.
class NewTextFile {
 public:
  explicit NewTextFile(std::string name);
  ~NewTextFile();
  NewTextFile(const NewTextFile&) = delete;
  NewTextFile& operator=(const NewTextFile&) = delete;

  const std::string& name() const { return name_; }
  NewTextFile& operator<<(std::string_view text);
  // Copies the whole content of another file here.
  void append(const std::string& file);
  // Writes what is buffered, for a reader who follows the file.
  void flush();
  // Writes what is buffered and closes the file.
  void close();

 private:

  std::string name_;
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace probe
