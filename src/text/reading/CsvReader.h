#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace probe {

// A CSV file (RFC 4180) read one record at a time, in blocks, so that memory
// stays that of the longest record allowed whatever the file's length:
// - fields stand between commas; a field in double quotes holds commas, CR
//   and LF as they are, and a doubled quote in it stands for one quote;
// - a record ends at CR LF, at LF or at a lone CR outside quotes, or at the
//   end of the file (a last record without a line end is a record);
// - a blank line is no record, as pandas and R read one;
// - a UTF-8 byte order mark before the first record, which spreadsheets
//   write, is no part of it, as pandas reads it.
// A record whose quoting RFC 4180 does not allow is still read, as Python's
// csv module reads it (a quote inside a field not quoted is kept; text after
// a closing quote is added to the field; a file that ends inside quotes ends
// the field), and fault() says what is wrong, for the caller to refuse the
// record or to count it and go on.
class CsvReader {
 public:
  // No record of a file may be longer (its bytes, quotes and line ends
  // inside quotes included), so that one huge line cannot take all memory.
  static constexpr std::size_t longestRecord = std::size_t{1} << 20;

  // Opens the file; throws CommandError, naming it, when it cannot.
  explicit CsvReader(std::string file, std::size_t longest = longestRecord);
  ~CsvReader();
  CsvReader(CsvReader&& other) noexcept;
  CsvReader& operator=(CsvReader&&) = delete;
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Reads the next record; false at the end of the file. Throws
  // CommandError, naming the file and the record, for a record longer than
  // the longest allowed or a read that the system refuses.
  bool next();

  // The fields of the record last read, unquoted.
  const std::vector<std::string>& fields() const { return fields_; }
  // What is wrong with its quoting; empty when nothing is.
  std::string_view fault() const { return fault_; }
  // Its number, from 1 for the file's first record (the header, in a table
  // with one), and the line it begins on, from 1.
  std::size_t recordNumber() const { return record_; }
  std::size_t lineNumber() const { return firstLine_; }
  const std::string& name() const { return name_; }
  // "<file>, record N (line L)", for messages about the record.
  std::string where() const;

 private:
  // The next byte, or -1 at the end of the file.
  int get() {
    if (begin_ == end_ && !fill()) return -1;
    return static_cast<unsigned char>(buffer_[begin_++]);
  }
  int peek() {
    if (begin_ == end_ && !fill()) return -1;
    return static_cast<unsigned char>(buffer_[begin_]);
  }
  bool fill();
  void skipByteOrderMark();
  // Counts a byte of the record against the longest allowed.
  void count();
  // A line end met at `c` (CR or LF): one line more; a CR LF is one end.
  void endLine(int c);
  void faulty(std::string_view what) {
    if (fault_.empty()) fault_ = what;
  }

  std::string name_;
  std::size_t longest_;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::vector<std::string> fields_;
  std::string_view fault_;
  std::size_t bytes_ = 0;  // of the record being read
  std::size_t record_ = 0;
  std::size_t line_ = 1;  // where reading stands
  std::size_t firstLine_ = 0;
  bool started_ = false;
};

}  // namespace probe
