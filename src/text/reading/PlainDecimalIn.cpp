/*
 * Checks each character before converting, because from_chars alone would also take "-1", "1e5" or
 * "inf".
 */
#include "text/reading/PlainDecimalIn.h"

#include <charconv>

namespace probe {

std::optional<double> plainDecimalIn(std::string_view text) {
  bool point = false;
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits can still fail here: 1 followed by 400 zeros is beyond a double and gives none.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace probe
