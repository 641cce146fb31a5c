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

// Characters of the line with the given label, its line end included.
inline constexpr std::size_t length(std::size_t labelLength) {
  return 10 + 3 * 12 + 3 + labelLength + 1;
}

// Writes the line, with its line end, at `out`; returns its end.
char* compose(char* out, double time, double azError, double elError, double totalError,
              std::string_view label);

}  // namespace plotLine
}  // namespace probe
