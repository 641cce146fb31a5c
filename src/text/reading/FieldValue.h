#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace probe {

// The first value of a field, read free-form: nothing when the field holds
// no such value (blanks only, the asterisks of a number too wide for its
// field, other text). For reading back numbers that records print.
std::optional<double> realIn(std::string_view field);
std::optional<std::int32_t> integerIn(std::string_view field);

}  // namespace probe
