#include "text/reading/FieldValue.h"

#include "text/reading/FreeFormReader.h"

namespace probe {
namespace {

// Whether the field's first value was read into the item's variable.
bool readsOne(std::string_view field, ReadItem item) {
  return FreeFormReader::readValues(field, {&item, 1}).isOk() && item.assigned();
}

}  // namespace

std::optional<double> realIn(std::string_view field) {
  double value = 0;
  if (!readsOne(field, ReadItem::real(value))) return {};
  return value;
}

std::optional<std::int32_t> integerIn(std::string_view field) {
  std::int32_t value = 0;
  if (!readsOne(field, ReadItem::integer(value))) return {};
  return value;
}

}  // namespace probe
