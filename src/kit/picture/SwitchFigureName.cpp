/*
 * Builds a picture's file name from its switch number: 12 becomes "0012", 12345 stays whole.
 */
#include "kit/picture/SwitchFigureName.h"

namespace probe {

std::string switchFigureName(int number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return "switch-" + digits + ".svg";
}

}  // namespace probe
