#pragma once

#include <cstdint>

#include "text/reading/ReadOutcome.h"

namespace probe {

// Scanners for the values of a free-form record. Each starts at the first
// character of a value and, when it succeeds, leaves `pos` on the character
// that ends the value (or at `end`); when it fails, `pos` is left alone. A
// value must end at a blank, tab, CR, comma, slash or the end of the record.
// The result is BadValueReason::none on success, otherwise why the text is no
// such value.

// An optional sign and decimal digits within -2147483647..2147483647.
BadValueReason scanInteger(const char*& pos, const char* end, std::int32_t& value);

// A decimal real with optional exponent ("1.5e3", "1.5d3", "1.5-3"), or
// "Inf", "Infinity", "NaN", "NaN(hexdigits)" in any case, each with an
// optional sign; correctly rounded.
BadValueReason scanReal(const char*& pos, const char* end, double& value);

// Repeat counts from 1 to this are accepted.
inline constexpr std::int64_t maxRepeatCount = 200000000;

// A repeat prefix "r*": unsigned digits directly followed by "*". Returns
// false, leaving `pos` alone, when the text does not start with one; else
// moves `pos` past the "*" and sets `count` and `why` (zeroRepeat or
// repeatOverflow for a count out of range).
bool scanRepeat(const char*& pos, const char* end, std::int64_t& count, BadValueReason& why);

}  // namespace probe
