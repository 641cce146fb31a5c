#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace probe::fuzzing {

// A layout written out by hand, element by element, with its groups already
// repeated: the reference composer works from this and never parses.
struct RefElement {
  enum Kind { text, textWidth, integer, fixed, single, blanks, quoted, noLineEnd } kind;
  int width = 0;
  int decimals = 0;
  std::string literal = {};  // the text of a quoted element

  bool isData() const { return kind <= single; }
};

// A value for one data field, of that field's kind.
struct RefValue {
  std::string text;
  std::int32_t integer = 0;
  double real = 0;  // a single-precision item, widened exactly
};

// The record that the layout rules give for these values: control elements
// up to the first data field, each value in its field followed by the
// control elements up to the next data field; the record stops at the first
// data field without a value. `lineEnd` is false when a "$" was carried out.
std::string referenceRecord(const std::vector<RefElement>& layout,
                            const std::vector<RefValue>& values, bool& lineEnd);

}  // namespace probe::fuzzing
