#include "text/reading/FreeFormReader.h"

#include <algorithm>

#include "text/reading/ListReading.h"

namespace probe {
namespace {

// A text field is one record, and no record follows it.
struct FieldRecords {
  bool next(const char*&, const char*&) { return false; }
};

// A file's records are its lines; a read goes on with the next line while
// items are left, the line end counting as a blank.
struct FileRecords {
  LineInput& file;

  bool next(const char*& begin, const char*& end) {
    std::string_view line;
    if (!file.takeLine(line)) return false;
    begin = line.data();
    end = begin + line.size();
    return true;
  }
};

}  // namespace

ReadOutcome FreeFormReader::readValues(std::string_view field, std::span<ReadItem> items) {
  FieldRecords records;
  return ListReading<FieldRecords>(records, field.data(), field.data() + field.size()).read(items);
}

ReadOutcome FreeFormReader::readValues(LineInput& file, std::span<ReadItem> items) {
  FileRecords records{file};
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!records.next(begin, end)) return ReadOutcome::endOfInput();
  return ListReading<FileRecords>(records, begin, end).read(items);
}

ReadOutcome FreeFormReader::skipRecord(LineInput& file) {
  std::string_view line;
  // A last line without a line end is not a complete record to skip.
  if (!file.takeLine(line) || file.lastLineUnterminated()) return ReadOutcome::endOfInput();
  return ReadOutcome::success();
}

ReadOutcome FreeFormReader::readLine(LineInput& source, std::string& field, std::size_t width) {
  std::string_view line;
  if (!source.takeLine(line)) return ReadOutcome::endOfInput();
  if (width == std::string::npos) {
    field.assign(line);
  } else {
    // Reuses the field's storage: no allocation once it has held `width`.
    field.assign(line.data(), std::min(line.size(), width));
    field.resize(width, ' ');
  }
  return ReadOutcome::success();
}

}  // namespace probe
