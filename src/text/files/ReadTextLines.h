#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace probe {

// The lines of a text file a run left, without their line ends, read with
// the record layer; none when there is no such readable file (a run that
// ended before writing it).
std::vector<std::string> readTextLines(const std::filesystem::path& file);

}  // namespace probe
