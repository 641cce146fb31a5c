/*
 * Performs one free-form read into variables filled with sentinels, then gathers the outcome and
 * whatever those variables hold into one comparable value, which the printer below spells out when
 * an assertion fails.
 */
#include "text/reading/ListRead.h"

#include <bit>
#include <deque>

#include "text/reading/FreeFormReader.h"

namespace probe::testing {

ListRead readList(std::string_view text, std::span<const ReadItem::Kind> kinds) {
  // Every item has a variable of its own, which keeps its sentinel unless
  // the read assigns it.
  std::deque<std::int32_t> integers;
  // A deque leaves its elements in place when emplace_back adds another, so the variables behind
  // earlier items stay valid; a growing vector could move them.
  std::deque<double> reals;
  std::vector<ReadItem> items;
  for (const ReadItem::Kind kind : kinds) {
    if (kind == ReadItem::Kind::integer) {
      items.push_back(ReadItem::integer(integers.emplace_back(-77)));
    } else {
      items.push_back(ReadItem::real(reals.emplace_back(-77.5)));
    }
  }
  const ReadOutcome outcome = FreeFormReader::readValues(text, items);
  ListRead read{outcome.status, outcome.item, {integers.begin(), integers.end()}, {}};
  for (const double r : reals) read.reals.push_back(std::bit_cast<std::uint64_t>(r));
  return read;
}

void PrintTo(const ListRead& read, std::ostream* out) {
  *out << "status " << static_cast<int>(read.status) << " at item " << read.item << ", integers";
  for (const std::int32_t i : read.integers) *out << ' ' << i;
  *out << ", reals";
  for (const std::uint64_t r : read.reals) *out << ' ' << std::bit_cast<double>(r);
}

}  // namespace probe::testing
