#pragma once

#include <string>
#include <string_view>

namespace probe {

// The program of this name that the batch runs: the one installed beside
// this executable first, so that a build or an installation uses its own
// programs, then the first on PATH. Empty when there is none.
std::string findTool(std::string_view name);

// This executable's absolute path, which names it on every host that shares
// the file system.
std::string ownPath();

}  // namespace probe
