/*
 * Turns one text field into a number through the free-form reader, giving an empty optional when
 * the reader fails or leaves the item unassigned, so the initial 0 is not taken for a value read.
 */
#include "figures/NumberIn.h"

#include "text/reading/FreeFormReader.h"

namespace probe::figures {

std::optional<double> realIn(std::string_view field) {
  double value = 0;
  ReadItem item = ReadItem::real(value);
  if (!FreeFormReader::readValues(field, {&item, 1}).isOk() || !item.assigned()) return {};
  return value;
}

std::optional<std::int32_t> integerIn(std::string_view field) {
  std::int32_t value = 0;
  ReadItem item = ReadItem::integer(value);
  if (!FreeFormReader::readValues(field, {&item, 1}).isOk() || !item.assigned()) return {};
  return value;
}

}  // namespace probe::figures
