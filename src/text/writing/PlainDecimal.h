#pragma once

#include <optional>
#include <string>

namespace probe {

// A double as a plain decimal, without exponent, in the fewest digits that
// read back as the same double ("1.7376", "0.5", "12"): what a CSV reader
// takes for a number and gives back exactly.
std::string plainDecimal(double value);
// The same, and an empty text (an empty CSV field) where there is no value.
std::string plainDecimal(const std::optional<double>& value);

// A value worked out from others (a percentile, a fraction, a mean) as a
// plain decimal rounded to 9 significant digits, in the fewest digits that
// read back as the rounded value: "0.7534", not "0.7534000000000001".
std::string roundedDecimal(double value);
std::string roundedDecimal(const std::optional<double>& value);

}  // namespace probe
