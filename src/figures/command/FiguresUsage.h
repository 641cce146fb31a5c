#pragma once

#include <string_view>

namespace probe {

// The usage text of pointingProbeFigures.
std::string_view figuresUsage();

}  // namespace probe
