#pragma once

#include <filesystem>
#include <string_view>

namespace probe {

// Writes the whole content under a passing name beside the file, then renames
// it into place: a reader sees the old file or the new one, never a part,
// also when the batch is stopped half-way. Throws a CommandError that names the
// file and the system's reason.
void writeFileAtomically(const std::filesystem::path& file, std::string_view content);

// The passing name that writeFileAtomically uses for a file.
std::filesystem::path passingNameOf(const std::filesystem::path& file);

}  // namespace probe
