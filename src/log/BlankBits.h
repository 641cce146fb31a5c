#pragma once

#include <cstddef>
#include <cstdint>

#include "text/reading/EightChars.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace probe {

// The blanks among the first 128 characters of a text as bits, bit i for
// character i; places past the text's end count as blanks. Knowing where
// every run of non-blanks starts and ends, the values of a record can be
// taken apart independently of one another.
struct BlankBits {
  static constexpr std::size_t width = 128;

  std::uint64_t low = 0;   // characters 0 to 63
  std::uint64_t high = 0;  // characters 64 to 127

  // Reads the text in blocks of sixteen characters: up to fifteen characters
  // past its end (or past 128) must exist, whatever they hold.
  static BlankBits of(const char* p, std::size_t length) {
    if (length > width) length = width;
    std::uint64_t words[2] = {0, 0};
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    for (std::size_t i = 0; i < length; i += 16) {
      const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, blank)));
      words[i / 64] |= std::uint64_t{bits} << (i % 64);
    }
#else
    inWords(p, length, words);
#endif
    return withEnd(words, length);
  }

  // The same from 64-bit words, for any processor.
  static BlankBits inWords(const char* p, std::size_t length) {
    if (length > width) length = width;
    std::uint64_t words[2] = {0, 0};
    inWords(p, length, words);
    return withEnd(words, length);
  }

  bool operator==(const BlankBits&) const = default;

 private:
  static void inWords(const char* p, std::size_t length, std::uint64_t (&words)[2]) {
    using namespace eightChars;
    for (std::size_t i = 0; i < length; i += 16) {
      const std::uint64_t bits = gatherHighBits(bytesEqualTo(load(p + i), ' ')) |
                                 gatherHighBits(bytesEqualTo(load(p + i + 8), ' ')) << 8;
      words[i / 64] |= bits << (i % 64);
    }
  }

  // Places past the end are blanks, whatever was read there.
  static BlankBits withEnd(const std::uint64_t (&words)[2], std::size_t length) {
    BlankBits bits;
    const std::uint64_t all = ~std::uint64_t{0};
    const std::uint64_t pastLow = length >= 64 ? 0 : all << length;
    const std::uint64_t pastHigh = length >= 128 ? 0 : length <= 64 ? all : all << (length - 64);
    bits.low = words[0] | pastLow;
    bits.high = words[1] | pastHigh;
    return bits;
  }
};

}  // namespace probe
