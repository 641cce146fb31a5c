#pragma once

#include <optional>
#include <string>

namespace probe {

// The value of a figure as the program printed it ("2.5920", "NaN",
// "+Inf"); none for an empty field, asterisks or anything else.
std::optional<double> printedNumber(const std::string& printed);

}  // namespace probe
