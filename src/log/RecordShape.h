#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "log/BlankBits.h"
#include "log/RecordValues.h"
#include "text/reading/QuickNumbers.h"

namespace probe {

// Where the values of a plain log line stand. Nearly every line of a log is
// plain: a time stamp "hh:mm:ss..." (after "YYYY-MM-DDT" or not; with the
// date, blanks at characters 24 and 25), then values separated by blanks
// only, the first seven after the minutes plain reals (an optional "-", at
// most eight digits, a point, at most eight digits; fifteen digits at most),
// all within the first 128 characters. Such a line
// is read straight from the line input; cleaning it and reading it under the
// free-form rules would give the same values, only slower.
//
// A logger writes line after line with the same widths, so a shape found once
// fits the next lines too: a line whose characters, every digit taken as
// "0", are those of the line that gave the shape has its values at the same
// places, and is read without being taken apart again.
class RecordShape {
 public:
  // Characters after the end of a line that the shape may read; their values
  // do not matter.
  static constexpr std::size_t readAhead = 24;

  // `wanted` has bit k set for each real k (0 to 6) that `read` hands on; a
  // real that nobody looks at need not be converted. Every line must still
  // have all seven plain to be plain.
  explicit RecordShape(unsigned wanted = 0x7F) : wanted_(wanted) {}

  // Takes the shape of `line`; false, the shape left empty, for a line that
  // is not plain.
  bool take(std::string_view line);
  // Whether `line` has the shape taken last.
  bool fits(std::string_view line) const;
  // The values of a line that has the shape; the reals not wanted are left
  // as they were.
  void read(std::string_view line, RecordValues& values) const;

 private:
  // Where a real stands (from the character after the minutes' separator),
  // which of the seven it is, and where its parts stand.
  struct Real {
    std::uint8_t start;
    std::uint8_t place;
    PlainRealParts parts;
  };
  static constexpr std::size_t realCount = 7;
  static constexpr std::size_t stampLength =
      6;  // "hh:mm:", of which both separators count as blanks

  unsigned wanted_;
  bool empty_ = true;
  std::size_t stamp_ = 0;                // where the time of day starts: 11 after a date, else 0
  std::size_t length_ = 0;               // characters from there up to the end of the seventh real
  std::array<Real, realCount> reals_{};  // the wanted ones
  std::size_t wantedCount_ = 0;
  // The characters from the time of day on, every digit made "0", and room
  // for a whole block of sixteen past them.
  alignas(16) char pattern_[stampLength + BlankBits::width + 16] = {};
};

}  // namespace probe
