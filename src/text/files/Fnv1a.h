#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace probe {

// FNV-1a, 64 bits: a stable hash, the same on every host and in every build,
// fed piece by piece. Not for secrets: it tells a changed file or name from
// the old one.
class Fnv1a {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 1099511628211ull;
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

// The hash of a text, and of a file's whole content read in blocks (none
// when the file cannot be read).
std::uint64_t fnv1aOf(std::string_view text);
std::optional<std::uint64_t> fnv1aOfFile(const std::filesystem::path& file);

// The last `count` hexadecimal digits of a hash, as names and records show it.
std::string hexDigits(std::uint64_t value, int count);

}  // namespace probe
