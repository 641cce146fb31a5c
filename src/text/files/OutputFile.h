#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace probe {

// An open output file, or the console output. Records are composed straight
// into the file's buffer (reserve, write, commit, endRecord) and reach the
// system in blocks of 16384 bytes, or record by record when the destination
// is a terminal. Every refused write ends the run with the write failure.
class OutputFile {
 public:
  enum class Access : unsigned char { readOnly, writeOnly, readWrite };

  // How the file treats what it held before, and how records leave.
  struct Conduct {
    bool cutOldContent = false;  // a regular file opened for writing: cut after the first block
    bool immediate = false;      // a terminal: every record is written at once
    bool console = false;        // standard output: flushed but never closed
  };

  // Takes over an open descriptor.
  OutputFile(int fd, int unit, std::string name, Access access, Conduct conduct);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  int unit() const { return unit_; }
  const std::string& name() const { return name_; }
  int descriptor() const { return fd_; }

  // Room for `count` more characters of the current record; write them and
  // hand the new end of the record to `commit`.
  char* reserve(std::size_t count);
  void commit(char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
  void append(std::string_view text);
  void append(char c) {
    *reserve(1) = c;
    ++used_;
  }

  // Ends the current record, with a line end unless the record ended with a
  // "$". On a terminal the record, or the part of a line, is written at once.
  void endRecord(bool lineEnd = true);

  // Writes what is buffered.
  void flush();
  // Writes what is buffered and closes the file; the console is only flushed.
  void close();
  bool isOpen() const { return fd_ >= 0; }

 private:
  void startRecord();
  void writeOut(const char* data, std::size_t size);
  void grow(std::size_t needed);

  int fd_;
  int unit_;
  std::string name_;
  Access access_;
  Conduct conduct_;
  bool truncated_ = false;  // the first block has cut the old content
  bool inRecord_ = false;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t used_ = 0;  // characters in the buffer, the current record's included
  std::size_t recordStart_ = 0;
  long long written_ = 0;  // bytes handed to the system so far
};

}  // namespace probe
