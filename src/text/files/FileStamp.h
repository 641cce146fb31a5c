#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace probe {

// What tells a changed file from the one seen before, as make and rsync
// judge it: its size and its modification time to the nanosecond.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;

  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a name leads to (links followed); none when there
// is nothing there or it cannot be looked at.
std::optional<FileStamp> fileStampOf(const std::filesystem::path& file);

// "SIZE MTIME_NS" or "-" for none, and back (none for any other text).
std::string stampText(const std::optional<FileStamp>& stamp);
std::optional<std::optional<FileStamp>> stampFromText(std::string_view text);

}  // namespace probe
