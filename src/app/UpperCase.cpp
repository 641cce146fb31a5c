/*
 * Shifts lower-case letters to capitals by their ASCII distance of 32.
 */
#include "app/UpperCase.h"

namespace probe {

void upper(std::string& field) {
  for (char& c : field) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
}

}  // namespace probe
