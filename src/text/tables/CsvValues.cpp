/*
 * Reads a table's field as a logical value or a finite number, giving no value unless the whole
 * text reads as one.
 */
#include "text/tables/CsvValues.h"

#include <charconv>
#include <cmath>

namespace probe {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<bool> truthIn(std::string_view field) {
  if (field == csvTrue) return true;
  if (field == csvFalse) return false;
  return std::nullopt;
}

std::optional<double> numberIn(std::string_view field) {
  while (!field.empty() && isBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && isBlank(field.back())) field.remove_suffix(1);
  // from_chars takes a minus but no plus.
  if (field.size() > 1 && field.front() == '+' && field[1] != '-') field.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // A number must reach the field's end: "12 m" stops after 12 and gives none, as does "+-5",
  // whose plus stays in place for from_chars to refuse.
  if (field.empty() || error != std::errc() || end != field.data() + field.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace probe
