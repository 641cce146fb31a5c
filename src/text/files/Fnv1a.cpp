/*
 * Hashes a text in one go or a file block by block, both through Fnv1a::add, so equal bytes give
 * equal values however they are split.
 */
#include "text/files/Fnv1a.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace probe {

std::uint64_t fnv1aOf(std::string_view text) {
  Fnv1a hash;
  hash.add(text);
  return hash.value();
}

std::optional<std::uint64_t> fnv1aOfFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  Fnv1a hash;
  char block[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      // An error part way gives none, not the hash of the part read.
      if (n < 0) return std::nullopt;
      return hash.value();
    }
    hash.add({block, static_cast<std::size_t>(n)});
  }
}

std::string hexDigits(std::uint64_t value, int count) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string digits(static_cast<std::size_t>(count), '0');
  // Fills from the right, four bits a turn: 0x1a2b gives "a2b" with count 3 and "001a2b" with
  // count 6.
  for (int i = count - 1; i >= 0; --i, value >>= 4)
    digits[static_cast<std::size_t>(i)] = hex[value & 15];
  return digits;
}

}  // namespace probe
