#pragma once

#include <cstdint>

namespace probe {

// fW.D: `value` rounded exactly (from its stored binary value; ties to even
// only on exact ties) to `decimals` digits after the point, right-justified in
// `width` columns; asterisks when it does not fit; "+Inf", "-Inf", "NaN" for
// values that are not finite. Writes exactly `width` characters and returns
// the end.
char* formatFixed(char* out, double value, int width, int decimals);

// fW.D for one width and number of decimals, compiled for them: the same
// text as formatFixed, with every test on the width and the decimals folded
// away.
using FixedFormatter = char* (*)(char* out, double value);
// The compiled formatter for the fields in use (those of the output layouts); nullptr
// for any other.
FixedFormatter fixedFormatterFor(int width, int decimals);

// iN: the decimal digits right-justified in `width` columns, or asterisks.
char* formatInteger(char* out, std::int32_t value, int width);

}  // namespace probe
