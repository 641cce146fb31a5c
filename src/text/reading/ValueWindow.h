#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "text/reading/EightChars.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace probe {

// Sixteen characters from the start of a value, classified at once into bit
// masks (bit i for character i): digits, blanks, points. The end of a value and of the blanks after
// it then take a few bit operations instead of a walk from character to
// character, where every step would wait for the one before.
class ValueWindow {
 public:
  static constexpr unsigned width = 16;
  // Characters that must exist from the start: the window, and eight more for
  // a run of digits loaded at any place inside it.
  static constexpr std::ptrdiff_t needed = width + 8;

  explicit ValueWindow(const char* p) {
#if defined(__SSE2__)
    // Every x86-64 processor has these sixteen-byte compares.
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Signed bytes: those above 127 count as below "0".
    const __m128i digits = _mm_and_si128(_mm_cmpgt_epi8(chars, _mm_set1_epi8('0' - 1)),
                                         _mm_cmplt_epi8(chars, _mm_set1_epi8('9' + 1)));
    nonDigits_ = ~static_cast<unsigned>(_mm_movemask_epi8(digits)) | stop;
    nonSpaces_ =
        ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, _mm_set1_epi8(' ')))) | stop;
    points_ = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, _mm_set1_epi8('.'))));
#else
    *this = inWords(p);
#endif
  }

  // The same classification in 64-bit words, for any processor.
  static ValueWindow inWords(const char* p) {
    using namespace eightChars;
    const std::uint64_t low = load(p);
    const std::uint64_t high = load(p + 8);
    return ValueWindow(
        ~(gatherHighBits(digitBytes(low)) | gatherHighBits(digitBytes(high)) << 8) | stop,
        ~(gatherHighBits(bytesEqualTo(low, ' ')) | gatherHighBits(bytesEqualTo(high, ' ')) << 8) |
            stop,
        gatherHighBits(bytesEqualTo(low, '.')) | gatherHighBits(bytesEqualTo(high, '.')) << 8);
  }

  // Makes the window end at character n (at most `width`): from there on
  // nothing is a digit, a blank or a point, whatever the text holds.
  void endAt(unsigned n) {
    const unsigned past = ~0u << n;
    nonDigits_ |= past;
    nonSpaces_ |= past;
    points_ &= ~past;
  }

  // How many decimal digits follow from character i on, up to the window's end.
  unsigned digitsFrom(unsigned i) const { return firstSet(nonDigits_ >> i); }
  // How many blanks follow from character i on, up to the window's end.
  unsigned spacesFrom(unsigned i) const { return firstSet(nonSpaces_ >> i); }
  bool isSpace(unsigned i) const { return ((nonSpaces_ >> i) & 1) == 0; }
  // 1 when character i is a point, else 0. (From the mask, not from the text:
  // a load there would wait for i, and the next value waits for this.)
  unsigned isPoint(unsigned i) const { return (points_ >> i) & 1; }

  bool operator==(const ValueWindow&) const = default;

 private:
  ValueWindow(unsigned nonDigits, unsigned nonSpaces, unsigned points)
      : nonDigits_(nonDigits), nonSpaces_(nonSpaces), points_(points) {}

  // Set past the window: every count ends there at the latest, and nothing
  // there is a blank.
  static constexpr unsigned stop = ~0u << width;
  static unsigned firstSet(unsigned mask) { return static_cast<unsigned>(std::countr_zero(mask)); }

  // Bit i set when character i is no digit, no blank, a point.
  unsigned nonDigits_;
  unsigned nonSpaces_;
  unsigned points_;
};

}  // namespace probe
