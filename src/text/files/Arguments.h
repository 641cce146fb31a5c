#pragma once

#include <string_view>

namespace probe {

// The command-line arguments after the command itself.
namespace arguments {

void capture(int argc, char** argv);
int count();
// The argument with the given number, 1 for the first; empty beyond the count.
std::string_view at(int index);

}  // namespace arguments
}  // namespace probe
