#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "text/files/LineInput.h"
#include "text/reading/ReadItem.h"
#include "text/reading/ReadOutcome.h"

namespace probe {

// Reads free-form input records: integers and reals separated by blanks,
// tabs, CRs or one comma; null values, a slash that ends the read, repeat
// counts "r*v" and "r*"; reals correctly rounded. Items for which no value is
// read keep their values; each item tells whether it was assigned.
class FreeFormReader {
 public:
  // One read from a text field: the field is the whole record.
  static ReadOutcome readValues(std::string_view field, std::span<ReadItem> items);
  // One read from a file: the next record, going on with later records while
  // items are left. A line longer than the file's block is read from its
  // ListDigest, a few kilobytes that read the same.
  static ReadOutcome readValues(LineInput& file, std::span<ReadItem> items);
  // Consumes one record whatever it holds; endOfFile when none is left, or
  // when the last line has no line end.
  static ReadOutcome skipRecord(LineInput& file);
  // The line input: the next line into `field`, cut to `width` characters or
  // padded with blanks to it (a width of std::string::npos keeps the line as
  // it is, however long). At the end of the source the field is left unchanged.
  static ReadOutcome readLine(LineInput& source, std::string& field, std::size_t width);
};

}  // namespace probe
