#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace probe {

// The whole number that a text of decimal digits alone says, when it is at
// most `largest`; none for anything else (a sign, a blank, no digit, more
// than `largest`, however many digits).
std::optional<std::size_t> countIn(std::string_view digits, std::size_t largest);

}  // namespace probe
