#pragma once

#include <string_view>

namespace probe::figures {

// The folder, in the run's folder, that the figures go to.
inline constexpr std::string_view figuresFolder = "figures";

}  // namespace probe::figures
