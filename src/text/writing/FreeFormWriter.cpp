/*
 * Writes a record's items one after another into the destination, each add method first calling
 * separate(), which picks the blank from the kind of item before and remembers the new one.
 */
#include "text/writing/FreeFormWriter.h"

#include <charconv>

#include "text/writing/ShortestReal.h"

namespace probe {

FreeFormWriter& FreeFormWriter::beginRecord() {
  last_ = Last::none;
  return *this;
}

// A leading blank before the first item, one blank between items, except
// that two texts in a row are joined directly.
void FreeFormWriter::separate(bool isText) {
  if (last_ == Last::none || !(isText && last_ == Last::text)) destination_->append(' ');
  last_ = isText ? Last::text : Last::other;
}

FreeFormWriter& FreeFormWriter::addText(std::string_view text) {
  separate(true);
  // An empty text still counts as an item: it has had its blank, and a text after it joins on
  // without another.
  if (!text.empty()) destination_->append(text);
  return *this;
}

FreeFormWriter& FreeFormWriter::addInteger(std::int32_t value) {
  separate(false);
  constexpr std::size_t longest = 11;  // "-2147483648"
  // Eleven characters hold any 32-bit integer, so to_chars cannot run out of room; commit then
  // takes the end actually reached.
  char* const start = destination_->reserve(longest);
  destination_->commit(std::to_chars(start, start + longest, value).ptr);
  return *this;
}

FreeFormWriter& FreeFormWriter::addLogical(bool value) {
  separate(false);
  destination_->append(value ? 'T' : 'F');
  return *this;
}

FreeFormWriter& FreeFormWriter::addReal(float value) {
  separate(false);
  char* const start = destination_->reserve(shortestRealMaxLength);
  destination_->commit(formatShortest(start, value));
  return *this;
}

void FreeFormWriter::endRecord() {
  destination_->endRecord(true);
  // The next record thus starts with its blank even without beginRecord().
  last_ = Last::none;
}

}  // namespace probe
