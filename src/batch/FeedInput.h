#pragma once

#include <string_view>

namespace probe {

// Writes the text to a child's standard input (ChildProcess::input()). A
// child that stops reading early is left alone: its exit status tells why.
void feedInput(int input, std::string_view text);

}  // namespace probe
