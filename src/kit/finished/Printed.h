#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace probe {

// A number as a run's file prints it, kept as text to be shown as the file
// shows it, with its value for charts: NaN when the field shows no number
// (the asterisks of a value too wide for it).
struct Printed {
  std::string text;
  double value = std::nan("");

  static Printed of(std::string_view field);
  // The number printed after a line's last "=", as in " Total position
  // error after 1.5 seconds =      2.5920"; nothing without one.
  static Printed afterEquals(std::string_view line);
  bool isNumber() const { return !std::isnan(value); }
};

}  // namespace probe
