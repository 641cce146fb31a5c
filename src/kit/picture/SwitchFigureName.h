#pragma once

#include <string>

namespace probe {

// The picture file of a switch in the figures folder, "switch-0003.svg":
// the number has at least four digits, so that a listing keeps switch order.
std::string switchFigureName(int number);

}  // namespace probe
