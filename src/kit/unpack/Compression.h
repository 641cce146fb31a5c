#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace probe {

// How a log is stored: plain, or packed by one of the standard compressors.
enum class Compression : unsigned char { none, gzip, xz, zstd, bzip2 };

// The compression of a log: told by the name's ending (".gz", ".xz", ".zst",
// ".bz2"), so that a damaged archive is still handed to its decompressor and
// fails there, else by the file's first bytes; a file that cannot be read is
// taken as plain, and the program reports it.
Compression compressionOf(const std::filesystem::path& log);

// The name's ending that marks the compression ("" for none).
std::string_view suffixOf(Compression compression);

// The name of the compression in the plan, and back; an unknown name throws
// a CommandError.
std::string_view nameOf(Compression compression);
Compression compressionNamed(std::string_view name);

}  // namespace probe
