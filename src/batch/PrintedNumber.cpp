/*
 * Has the free-form reader read one real number, and returns it only when the read succeeded and
 * assigned a value.
 */
#include "batch/PrintedNumber.h"

#include "text/reading/FreeFormReader.h"

namespace probe {

std::optional<double> printedNumber(const std::string& printed) {
  double value = 0;
  ReadItem item = ReadItem::real(value);
  if (printed.empty() || !FreeFormReader::readValues(printed, {&item, 1}).isOk() ||
      !item.assigned()) {
    return {};
  }
  return value;
}

}  // namespace probe
