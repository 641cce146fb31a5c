/*
 * Keeps a printed field's trimmed text beside its value, which stays NaN if the field holds no
 * number.
 */
#include "kit/finished/Printed.h"

#include "text/reading/FieldValue.h"
#include "text/reading/TextField.h"

namespace probe {

Printed Printed::of(std::string_view field) {
  Printed printed;
  printed.text = trimBoth(field);
  if (const auto value = realIn(field)) printed.value = *value;
  return printed;
}

Printed Printed::afterEquals(std::string_view line) {
  // The last "=" counts, because a label may hold "<=" itself.
  const std::size_t equals = line.rfind('=');
  return of(equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1));
}

}  // namespace probe
