#pragma once

#include <string>

namespace probe {

// Upper-cases the 26 ASCII letters of a text field in place; every other
// byte, those above 127 included, stays as it is.
void upper(std::string& field);

}  // namespace probe
