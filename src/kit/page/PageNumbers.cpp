#include "kit/page/PageNumbers.h"

#include <cmath>
#include <cstdio>

namespace probe {

std::string fixedDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return shownPrinted(text);
}

std::string shownPrinted(std::string_view printed) {
  std::size_t first = 0;
  while (first < printed.size() && printed[first] == ' ') ++first;
  if (first == printed.size() || printed[first] != '-') return std::string(printed);
  const std::string_view number = printed.substr(first + 1);
  bool digits = false;
  for (const char c : number) {
    if (c >= '1' && c <= '9') return std::string(printed);
    if (c == '0') {
      digits = true;
    } else if (c != '.' && c != ' ') {
      return std::string(printed);  // not a plain decimal: shown as printed
    }
  }
  if (!digits) return std::string(printed);
  // The minus gives way to a blank where the number is padded, so that a
  // column printed to a width keeps it.
  return std::string(printed.substr(0, first)) + (first > 0 ? " " : "") + std::string(number);
}

}  // namespace probe
