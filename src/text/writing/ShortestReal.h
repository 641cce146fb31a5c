#pragma once

namespace probe {

// The most characters formatShortest writes.
inline constexpr int shortestRealMaxLength = 17;  // "-0.00000123456789"

// A single-precision real as a free-form item: the shortest digits that read
// back to the same value, written "2.5", "100.", "0.012", "1.5E+7", "1.E-7",
// "-0.", "+Inf", "NaN". Returns the end.
char* formatShortest(char* out, float value);

}  // namespace probe
