// Free-form reads from a text field: the first byte chooses the kinds of up
// to eight items (one bit per item, set for a real), the second how many
// items; the rest is the field.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Check.h"
#include "ReadUnderTest.h"

using namespace probe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned kindBits = data[0];
  const std::size_t count = 1 + data[1] % 8;
  const std::string_view field(reinterpret_cast<const char*>(data + 2), size - 2);

  std::vector<ReadItem::Kind> kinds;
  for (std::size_t i = 0; i < count; ++i) {
    kinds.push_back((kindBits >> i & 1) != 0 ? ReadItem::Kind::real : ReadItem::Kind::integer);
  }
  fuzzing::ReadUnderTest read(kinds);
  const ReadOutcome outcome = read.read(field);
  read.checkConsistency(outcome);
  read.checkPlainValues(field, outcome);
  return 0;
}
