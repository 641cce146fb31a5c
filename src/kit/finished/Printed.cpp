#include "kit/finished/Printed.h"

#include "text/reading/FieldValue.h"

namespace probe {

Printed Printed::of(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  const std::size_t last = field.find_last_not_of(' ');
  Printed printed;
  if (first != std::string_view::npos) printed.text = field.substr(first, last - first + 1);
  if (const auto value = realIn(field)) printed.value = *value;
  return printed;
}

}  // namespace probe
