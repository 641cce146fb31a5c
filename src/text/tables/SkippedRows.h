#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/reading/CsvReader.h"

namespace probe {

// The rows that a reader of someone else's table set aside and went on
// without (a value that does not read, quoting that RFC 4180 does not
// allow), counted, with the lines of the first few and the reason of the
// first: for one message once the file is read, rather than one per row.
class SkippedRows {
 public:
  // How many rows are named by their line.
  static constexpr std::size_t linesNamed = 10;

  // The record that `records` read last is set aside, for `reason`.
  void add(const CsvReader& records, std::string_view reason);

  std::size_t count() const { return count_; }
  // "3 rows of weather.csv set aside (lines 4, 9 and 12; line 4: no time)"
  // or "1 row of weather.csv set aside (line 4: no time)": the first
  // linesNamed lines and how many more; empty for none.
  std::string message() const;

 private:
  std::size_t count_ = 0;
  std::string file_;
  std::vector<std::size_t> lines_;
  std::string firstReason_;
};

}  // namespace probe
