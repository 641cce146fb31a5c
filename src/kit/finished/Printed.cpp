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

}  // namespace probe
