#pragma once

#include <cstddef>
#include <cstdint>

#include "text/reading/EightChars.h"
#include "text/reading/ListChars.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace probe {

// Compares a text with a pattern as if every decimal digit of the text were
// "0": two lines of a log that differ in their digits only match.
struct DigitBlindMatch {
  // The pattern of `length` characters from p: each digit made "0".
  static void pattern(const char* p, std::size_t length, char* out) {
    for (std::size_t i = 0; i < length; ++i) out[i] = isDecimalDigit(p[i]) ? '0' : p[i];
  }

  // Whether the `length` characters from p match the pattern. Reads both in
  // whole blocks of sixteen: up to fifteen characters past `length` must
  // exist in each, whatever they hold.
  static bool matches(const char* p, const char* pattern, std::size_t length) {
#if defined(__SSE2__)
    const __m128i belowZero = _mm_set1_epi8('0' - 1);
    const __m128i aboveNine = _mm_set1_epi8('9' + 1);
    const __m128i lowBits = _mm_set1_epi8(0x0F);
    unsigned differ = 0;
    for (std::size_t i = 0; i < length; i += 16) {
      const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      // Signed bytes: those above 127 count as below "0".
      const __m128i digits =
          _mm_and_si128(_mm_cmpgt_epi8(chars, belowZero), _mm_cmplt_epi8(chars, aboveNine));
      // "0" to "9" differ from "0" in their low four bits only.
      const __m128i zeroed = _mm_andnot_si128(_mm_and_si128(digits, lowBits), chars);
      const __m128i same =
          _mm_cmpeq_epi8(zeroed, _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern + i)));
      unsigned unequal = ~static_cast<unsigned>(_mm_movemask_epi8(same)) & 0xFFFF;
      if (length - i < 16) unequal &= (1u << (length - i)) - 1;
      differ |= unequal;
    }
    return differ == 0;
#else
    return matchesInWords(p, pattern, length);
#endif
  }

  // The same in 64-bit words, for any processor.
  static bool matchesInWords(const char* p, const char* pattern, std::size_t length) {
    using namespace eightChars;
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < length; i += 8) {
      const std::uint64_t chars = load(p + i);
      const std::uint64_t zeroed = chars & ~((digitBytes(chars) >> 7) * 0x0F);
      std::uint64_t unequal = zeroed ^ load(pattern + i);
      if (length - i < 8) unequal &= (std::uint64_t{1} << 8 * (length - i)) - 1;
      differ |= unequal;
    }
    return differ == 0;
  }
};

}  // namespace probe
