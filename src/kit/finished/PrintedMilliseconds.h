#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace probe {

// A time printed with three decimals ("43215.120") in whole milliseconds,
// exactly as printed; none for a field that holds no such number (the
// asterisks of a value too wide for it).
std::optional<long long> millisecondsIn(std::string_view printed);

// A time of whole milliseconds, at least 0, in seconds with three decimals
// ("1.344"): what millisecondsIn reads back.
std::string millisecondsText(long long milliseconds);

}  // namespace probe
