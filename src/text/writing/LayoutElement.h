#pragma once

#include <cstdint>

namespace probe {

// One element of a layout string as parsed, before it is unrolled.
struct LayoutElement {
  enum class Kind : unsigned char {
    text,        // "a": as wide as the item
    textWidth,   // "aN"
    integer,     // "iN"
    fixed,       // "fW.D"
    blanks,      // "NX"
    literal,     // quoted text
    noLineEnd,   // "$"
    groupStart,  // "N(" ... ; `count` repeats, `jump` is the matching end
    groupEnd,    // ")"; `jump` is the matching start
  };
  Kind kind;
  std::uint16_t width = 0;          // N of aN, iN, NX; W of fW.D
  std::uint16_t decimals = 0;       // D of fW.D
  std::uint32_t count = 1;          // repeat count of a data field or a group
  std::uint32_t jump = 0;           // index of the matching group end or start
  std::uint32_t literalOffset = 0;  // quoted text: where it starts in the literals
  std::uint32_t literalLength = 0;
};

}  // namespace probe
