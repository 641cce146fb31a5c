#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace probe {

// The first `limit` bytes of a file (all of it by default); none when it
// cannot be opened or read.
std::optional<std::string> readFile(const std::filesystem::path& file,
                                    std::size_t limit = std::string::npos);

}  // namespace probe
