#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace probe {

// The values of the tables as pandas and R read them with no options:
// logical values as TRUE and FALSE, numbers as plain decimals (written by
// plainDecimal and roundedDecimal), and an empty field where there is none.
inline constexpr std::string_view csvTrue = "TRUE";
inline constexpr std::string_view csvFalse = "FALSE";

inline std::string csvTruth(bool value) { return std::string(value ? csvTrue : csvFalse); }

// The logical value of a field; none for an empty one or any other text.
std::optional<bool> truthIn(std::string_view field);

// The number a field holds whole, blanks around it aside, as a decimal with
// an optional sign, fraction and exponent; none for an empty field, other
// text, or a value that is not finite ("NaN", which pandas also reads as no
// value, or "inf").
std::optional<double> numberIn(std::string_view field);

}  // namespace probe
