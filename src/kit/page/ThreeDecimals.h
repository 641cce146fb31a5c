#pragma once

#include <string>

namespace probe {

// A figure in seconds or arcsec as a page shows it, to three decimals
// ("1.850"), as the run's files print times: fixedDecimals with 3 (empty
// for a value that is not finite, never "-0.000").
std::string threeDecimals(double value);

}  // namespace probe
