#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "text/EightChars.h"

namespace probe {

// Sixteen characters from the start of a value, classified at once into bit
// masks (bit i for character i). The end of a value and of the blanks after
// it then take a few bit operations instead of a walk from character to
// character, where every step would wait for the one before.
class ValueWindow {
 public:
  static constexpr unsigned width = 16;
  // Characters that must exist from the start: the window, and eight more for
  // a run of digits loaded at any place inside it.
  static constexpr std::ptrdiff_t needed = width + 8;

  explicit ValueWindow(const char* p) {
    using namespace eightChars;
    const std::uint64_t low = load(p);
    const std::uint64_t high = load(p + 8);
    nonDigits_ = ~(gatherHighBits(digitBytes(low)) | gatherHighBits(digitBytes(high)) << 8) | stop;
    spaces_ = gatherHighBits(bytesEqualTo(low, ' ')) | gatherHighBits(bytesEqualTo(high, ' ')) << 8;
  }

  // How many decimal digits follow from character i on, up to the window's end.
  unsigned digitsFrom(unsigned i) const { return static_cast<unsigned>(std::countr_zero(nonDigits_ >> i)); }
  // How many blanks follow from character i on, up to the window's end.
  unsigned spacesFrom(unsigned i) const { return static_cast<unsigned>(std::countr_zero((~spaces_ | stop) >> i)); }
  bool isSpace(unsigned i) const { return (spaces_ >> i) & 1; }

 private:
  // A stop bit past the window bounds every count.
  static constexpr unsigned stop = 1u << width;

  unsigned nonDigits_;
  unsigned spaces_;
};

}  // namespace probe
