/*
 * Fixes the decimals at three and leaves the rest to fixedDecimals.
 */
#include "kit/page/ThreeDecimals.h"

#include "kit/page/PageNumbers.h"

namespace probe {

std::string threeDecimals(double value) { return fixedDecimals(value, 3); }

}  // namespace probe
