#include "text/reading/FreeFormReader.h"

#include <algorithm>

#include "text/reading/ListDigest.h"
#include "text/reading/ListReading.h"

namespace probe {
namespace {

// A text field is one record, and no record follows it.
struct FieldRecords {
  bool next(const char*&, const char*&) { return false; }
};

// A file's records are its lines; a read goes on with the next line while
// items are left, the line end counting as a blank. A line longer than the
// file's block is read from its digest.
struct FileRecords {
  LineInput& file;
  ListDigest digest;

  bool next(const char*& begin, const char*& end) {
    std::string_view line;
    if (!file.takeLine(line)) return false;
    if (file.lineCut()) {
      digest.start();
      digest.add(line);
      while (file.lineCut()) {
        file.takePiece(line);
        if (!digest.complete()) digest.add(line);
      }
      line = digest.text();
    }
    begin = line.data();
    end = begin + line.size();
    return true;
  }
};

// Takes the pieces of a cut line up to its end: a read that takes a line
// reaches its end, where a refused read is reported as for a whole line.
void takeRestOfLine(LineInput& file) {
  std::string_view piece;
  while (file.lineCut()) file.takePiece(piece);
}

}  // namespace

ReadOutcome FreeFormReader::readValues(std::string_view field, std::span<ReadItem> items) {
  FieldRecords records;
  return ListReading<FieldRecords>(records, field.data(), field.data() + field.size()).read(items);
}

ReadOutcome FreeFormReader::readValues(LineInput& file, std::span<ReadItem> items) {
  FileRecords records{file, ListDigest(items.size())};
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!records.next(begin, end)) return ReadOutcome::endOfInput();
  return ListReading<FileRecords>(records, begin, end).read(items);
}

ReadOutcome FreeFormReader::skipRecord(LineInput& file) {
  std::string_view line;
  if (!file.takeLine(line)) return ReadOutcome::endOfInput();
  takeRestOfLine(file);
  // A last line without a line end is not a complete record to skip.
  if (file.lastLineUnterminated()) return ReadOutcome::endOfInput();
  return ReadOutcome::success();
}

ReadOutcome FreeFormReader::readLine(LineInput& source, std::string& field, std::size_t width) {
  std::string_view line;
  if (!source.takeLine(line)) return ReadOutcome::endOfInput();
  // Reuses the field's storage: no allocation once it has held `width`.
  field.assign(line.substr(0, width));
  while (source.lineCut()) {
    source.takePiece(line);
    if (field.size() < width) field.append(line.substr(0, width - field.size()));
  }
  if (width != std::string::npos) field.resize(width, ' ');
  return ReadOutcome::success();
}

}  // namespace probe
