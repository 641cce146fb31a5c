#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace probe {

// The nine values of a position record.
struct RecordValues {
  std::int32_t hours = 0;
  std::int32_t minutes = 0;
  std::array<double, 7> reals{};  // seconds, commanded az/el, two unused, actual az/el
};

// Characters after the end of a line that readPlainRecord may read; their
// values do not matter.
inline constexpr std::size_t plainRecordReadAhead = 24;

// Reads a log line of the shape nearly every record has, straight from the
// line: a time stamp "hh:mm:ss..." (after "YYYY-MM-DDT" or not) whose seconds
// end before character 25, then values separated by blanks only, the first
// seven after the minutes plain reals (an optional "-", at most eight digits,
// a point, at most eight digits, fifteen digits at most). False, with
// `values` left alone, for any other line: cleaning the line and reading it
// under the free-form rules gives the same values, only slower.
bool readPlainRecord(std::string_view line, RecordValues& values);

}  // namespace probe
