#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "text/reading/ReadItem.h"
#include "text/reading/ReadOutcome.h"

namespace probe::testing {

// What one free-form read of a text field did: its outcome and the values it
// left in variables that held sentinels before. Two reads are alike when
// they end the same way at the same item and leave the same bits in every
// variable; the reason for a bad value is left out.
struct ListRead {
  ReadOutcome::Status status = ReadOutcome::ok;
  int item = 0;
  std::vector<std::int32_t> integers;
  std::vector<std::uint64_t> reals;  // bits, so that a zero's sign and a NaN count

  bool operator==(const ListRead&) const = default;
};

ListRead readList(std::string_view text, std::span<const ReadItem::Kind> kinds);

void PrintTo(const ListRead& read, std::ostream* out);

}  // namespace probe::testing
