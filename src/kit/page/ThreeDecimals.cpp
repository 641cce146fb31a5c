#include "kit/page/ThreeDecimals.h"

#include <cstdio>

namespace probe {

std::string threeDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

}  // namespace probe
