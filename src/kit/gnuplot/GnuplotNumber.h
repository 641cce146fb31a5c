#pragma once

#include <string>

namespace probe {

// A number for a gnuplot command with `decimals` places, from a value this
// program read: never a word gnuplot could take for a command ("NaN" for a
// value that is not finite).
std::string gnuplotNumber(double value, int decimals);

}  // namespace probe
