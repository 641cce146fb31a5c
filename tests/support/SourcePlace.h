#pragma once

#include <string>

namespace probe::testing {

// The locus line of a fatal report names a place in the program's source,
// which moves with every edit: "At line 12 of file text/Files.cpp" becomes
// "At line <n> of file <source>", the rest of the text is kept.
std::string withoutSourcePlace(const std::string& err);

}  // namespace probe::testing
