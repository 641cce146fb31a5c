#pragma once

#include <string>

namespace probe {

// A time of day in seconds as a clock shows it, "12:00:10.560"; a time
// carried past midnight shows the next day's clock.
std::string clockTime(double seconds);

}  // namespace probe
