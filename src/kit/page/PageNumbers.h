#pragma once

#include <string>
#include <string_view>

namespace probe {

// Numbers as the pages show them: every number of a column with the same
// decimals, and no zero with a sign ("-0.0000" shows as "0.0000"), since a
// page's reader takes a sign for a direction.

// A figure the kit worked out, to `decimals` places; empty for a value that
// is not finite.
std::string fixedDecimals(double value, int decimals);

// A number as a run's files print it, shown with the digits printed: only
// the sign of a zero ("-0.0000", "-0") is dropped. Any other text is left
// as it is.
std::string shownPrinted(std::string_view printed);

}  // namespace probe
