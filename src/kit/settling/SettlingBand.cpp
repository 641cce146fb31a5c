#include "kit/settling/SettlingBand.h"

#include <charconv>

namespace probe {

std::optional<double> settlingBandIn(std::string_view text) {
  // Digits with at most one point: no sign, exponent, blank or word.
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
  double band = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), band);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (!(band > 0 && band <= 1000)) return std::nullopt;
  return band;
}

}  // namespace probe
