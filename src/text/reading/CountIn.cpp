/*
 * Turns digits into a bounded number, or nothing.
 */
#include "text/reading/CountIn.h"

#include <charconv>

namespace probe {

std::optional<std::size_t> countIn(std::string_view digits, std::size_t largest) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Digits too many for size_t leave `value` at 0, so the error must be checked as well as the
  // bound.
  if (error != std::errc() || end != digits.data() + digits.size() || value > largest) {
    return std::nullopt;
  }
  return value;
}

}  // namespace probe
