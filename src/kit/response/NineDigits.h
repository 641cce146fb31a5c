#pragma once

#include <string>

namespace probe {

// A computed value rounded to 9 significant digits, in the shortest text
// that reads back as that rounded value ("0.7534", not "0.753400000").
std::string nineDigits(double value);

}  // namespace probe
