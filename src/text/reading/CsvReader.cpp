/*
 * Reads a CSV file block by block and splits it into records, one for each call of next(). Bytes
 * go from read() through the buffer into the fields, while counters follow the record, its first
 * line and its length for messages. Malformed quoting is noted as a fault of the record, which is
 * still returned; a failed read or an overlong record throws.
 */
#include "text/reading/CsvReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/files/CommandError.h"

namespace probe {
namespace {

constexpr std::size_t blockSize = 1 << 16;

}  // namespace

CsvReader::CsvReader(std::string file, std::size_t longest)
    : name_(std::move(file)), longest_(longest), buffer_(new char[blockSize]) {
  fd_ = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw CommandError("cannot read " + name_ + ": " + std::strerror(errno));
}

CsvReader::~CsvReader() {
  if (fd_ >= 0) ::close(fd_);
}

CsvReader::CsvReader(CsvReader&& other) noexcept
    : name_(std::move(other.name_)),
      longest_(other.longest_),
      fd_(other.fd_),
      buffer_(std::move(other.buffer_)),
      begin_(other.begin_),
      end_(other.end_),
      fields_(std::move(other.fields_)),
      fault_(other.fault_),
      bytes_(other.bytes_),
      record_(other.record_),
      line_(other.line_),
      firstLine_(other.firstLine_),
      started_(other.started_) {
  // Leaves the moved-from reader without a descriptor, so that its destructor does not close the
  // one handed over.
  other.fd_ = -1;
}

std::string CsvReader::where() const {
  return name_ + ", record " + std::to_string(record_) + " (line " + std::to_string(firstLine_) +
         ")";
}

bool CsvReader::fill() {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.get(), blockSize);
    // A signal that breaks off the read is no error: the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw CommandError("cannot read " + name_ + ": " + std::strerror(errno));
    begin_ = 0;
    end_ = static_cast<std::size_t>(n);
    return n > 0;
  }
}

void CsvReader::skipByteOrderMark() {
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  if (peek() >= 0 && std::string_view(&buffer_[begin_], end_ - begin_).starts_with(mark))
    begin_ += mark.size();
}

void CsvReader::count() {
  // Commas and quotes count towards the limit, but the line end after the record does not:
  // `a,"b""c"` counts as 8 bytes.
  if (++bytes_ > longest_) {
    throw CommandError(where() + " is longer than " + std::to_string(longest_) +
                       " bytes: not a table's record");
  }
}

void CsvReader::endLine(int c) {
  // Takes "\r\n" as a single line end; a lone "\r" or "\n" is one too.
  if (c == '\r' && peek() == '\n') get();
  ++line_;
}

bool CsvReader::next() {
  fields_.clear();
  fault_ = {};
  bytes_ = 0;
  // The mark is looked for just once, before the first byte is taken.
  if (!started_) {
    started_ = true;
    skipByteOrderMark();
  }
  int c = get();
  // Blank lines hold no record.
  while (c == '\r' || c == '\n') {
    endLine(c);
    c = get();
  }
  if (c < 0) return false;
  // Both are set before any field is read, so that where() names this record if count() throws
  // partway through.
  ++record_;
  firstLine_ = line_;
  for (;;) {
    // A field is added before its bytes are looked at, so that "a," gives two fields, the second
    // empty.
    std::string& field = fields_.emplace_back();
    if (c == '"') {
      count();
      for (;;) {
        c = get();
        if (c < 0) {
          faulty("the file ends inside a quoted field");
          return true;
        }
        count();
        if (c == '"') {
          // A doubled quote stands for one quote in the field; a single one closes it.
          if (peek() != '"') break;
          get();
          count();
        } else if (c == '\n' || (c == '\r' && peek() != '\n')) {
          // For "\r\n" inside quotes only the "\n" is counted, so the pair adds one line, though
          // both bytes stay in the field.
          ++line_;
        }
        field += static_cast<char>(c);
      }
      c = get();
      if (c >= 0 && c != ',' && c != '\r' && c != '\n') faulty("text after a closing quote");
    }
    while (c >= 0 && c != ',' && c != '\r' && c != '\n') {
      if (c == '"') faulty("a quote inside a field not quoted");
      count();
      field += static_cast<char>(c);
      c = get();
    }
    if (c != ',') break;
    count();
    c = get();
  }
  if (c >= 0) endLine(c);
  return true;
}

}  // namespace probe
