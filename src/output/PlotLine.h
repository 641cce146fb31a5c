#pragma once

#include <cstddef>
#include <string_view>

namespace probe {

// The plot data line, the one record written for every sample of a log:
// "(f10.3,3f12.5,3x,a)" with the time, the three errors and the phase label.
// It is composed straight from the four number fields' formatters, without
// walking the layout for every sample; the layout string remains its
// definition, and the tests hold the two to the same bytes.
namespace plotLine {

inline constexpr std::string_view layout = "(f10.3,3f12.5,3x,a)";

// The layout's columns, for the writer and for every reader of plot data.
inline constexpr std::size_t timeWidth = 10;      // f10.3
inline constexpr int timeDecimals = 3;
inline constexpr std::size_t errorWidth = 12;     // 3f12.5: azimuth, elevation, total
inline constexpr int errorDecimals = 5;
inline constexpr std::size_t labelGap = 3;        // 3x
inline constexpr std::size_t azimuthErrorStart = timeWidth;
inline constexpr std::size_t elevationErrorStart = azimuthErrorStart + errorWidth;
inline constexpr std::size_t totalErrorStart = elevationErrorStart + errorWidth;
// The time and the three errors, before the blanks and the label.
inline constexpr std::size_t numbersWidth = totalErrorStart + errorWidth;
inline constexpr std::size_t labelStart = numbersWidth + labelGap;

static_assert(layout.substr(2, 4) == "10.3" && timeWidth == 10 && timeDecimals == 3);
static_assert(layout.substr(7, 6) == "3f12.5" && errorWidth == 12 && errorDecimals == 5);
static_assert(layout.substr(14, 2) == "3x" && labelGap == 3);

// Characters of the line with the given label, its line end included.
inline constexpr std::size_t length(std::size_t labelLength) {
  return labelStart + labelLength + 1;
}

// Writes the line, with its line end, at `out`; returns its end.
char* compose(char* out, double time, double azError, double elError, double totalError,
              std::string_view label);

}  // namespace plotLine
}  // namespace probe
