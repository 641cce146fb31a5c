#pragma once

#include <string_view>

namespace probe::figures {

// The usage text of pointingProbeFigures.
std::string_view usage();

}  // namespace probe::figures
