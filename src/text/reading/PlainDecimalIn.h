#pragma once

#include <optional>
#include <string_view>

namespace probe {

// The number that a plain decimal says: digits with at most one point
// ("2.5", "3", ".75"); none for anything else (a sign, an exponent, a blank,
// a word, no digit).
std::optional<double> plainDecimalIn(std::string_view text);

}  // namespace probe
