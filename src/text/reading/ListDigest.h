#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/reading/ValueDigest.h"

namespace probe {

// A free-form record of any length taken in piece by piece, and kept as a
// short text that a read of up to `items` items reads the same: the same
// items assigned the same values, the same outcome (bad, or not, at the same
// item), though not always for the same reason. So that the text stays short:
// - a run of blanks, tabs and CRs becomes one blank;
// - a value longer than `valueLength` becomes its ValueDigest;
// - nothing is kept after the first slash, nor after the 2 * items values and
//   commas that a read can reach (each item takes at most a comma and a value,
//   or looks at the comma or slash of a null value).
class ListDigest {
 public:
  static constexpr std::size_t defaultValueLength = 256;

  explicit ListDigest(std::size_t items, std::size_t valueLength = defaultValueLength);

  // Ready for a new record.
  void start();
  void add(std::string_view chars);
  // Whether the rest of the record can no longer change the text.
  bool complete() const { return left_ == 0; }
  // The text of the record taken in; valid until the next start().
  std::string_view text();

 private:
  void endValue();

  std::size_t tokens_;
  std::size_t valueLength_;
  std::size_t left_ = 0;  // values, commas and slashes still to keep
  std::string text_;
  bool inValue_ = false;
  bool longValue_ = false;  // the value being taken in goes through value_
  std::size_t valueStart_ = 0;
  ValueDigest value_;
};

}  // namespace probe
