#pragma once

#include <string_view>

namespace probe {

// The usage text of pointingProbeBatch.
std::string_view batchUsage();

}  // namespace probe
