#pragma once

#include <optional>
#include <string_view>

namespace probe {

// A time printed with three decimals ("43215.120") in whole milliseconds,
// exactly as printed; none for a field that holds no such number (the
// asterisks of a value too wide for it).
std::optional<long long> millisecondsIn(std::string_view printed);

}  // namespace probe
