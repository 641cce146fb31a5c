#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace probe {

// Copies and fills for the few characters of one field. A call into the
// library costs more than the copy itself at these sizes, so short runs are
// done in at most two overlapping word-sized moves.

inline char* copyChars(char* out, const char* from, std::size_t n) {
  if (n > 16) {
    std::memcpy(out, from, n);
  } else if (n >= 8) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(out, &head, 8);
    std::memcpy(out + n - 8, &tail, 8);
  } else if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(out, &head, 4);
    std::memcpy(out + n - 4, &tail, 4);
  } else if (n > 0) {  // 1 to 3 characters: first, middle and last
    out[0] = from[0];
    out[n / 2] = from[n / 2];
    out[n - 1] = from[n - 1];
  }
  return out + n;
}

inline char* fillBlanks(char* out, std::size_t n) {
  constexpr std::uint64_t blanks = 0x2020202020202020ULL;
  if (n > 16) {
    std::memset(out, ' ', n);
  } else if (n >= 8) {
    std::memcpy(out, &blanks, 8);
    std::memcpy(out + n - 8, &blanks, 8);
  } else if (n >= 4) {
    std::memcpy(out, &blanks, 4);
    std::memcpy(out + n - 4, &blanks, 4);
  } else if (n > 0) {
    out[0] = ' ';
    out[n / 2] = ' ';
    out[n - 1] = ' ';
  }
  return out + n;
}

}  // namespace probe
