#pragma once

#include <bit>
#include <cstdint>

#include "text/reading/EightChars.h"
#include "text/reading/NumberScanner.h"
#include "text/reading/PowersOfTen.h"
#include "text/reading/ValueWindow.h"

namespace probe {

// The forms that fill a position record, read inline from a window of
// characters: an optional "-", at most eight digits, for a real a point and
// at most eight more digits, then a blank. On success the position moves past
// the value and the blanks after it. Everything else, and every value too
// close to the end of its record for the window, goes to the full scanners,
// which give the same results.

// Each needs ValueWindow::needed characters from `pos` on, and returns false,
// leaving everything alone, for any other form.
inline bool readIntegerInWindow(const char*& pos, std::int32_t& value) {
  const ValueWindow window(pos);
  const bool negative = *pos == '-';
  const unsigned digits = window.digitsFrom(negative);
  const unsigned valueEnd = negative + digits;
  // One to eight digits cannot overflow.
  if (digits - 1 >= 8 || !window.isSpace(valueEnd)) return false;
  const auto magnitude =
      static_cast<std::int32_t>(eightChars::digitsValue(eightChars::load(pos + negative), digits));
  value = negative ? -magnitude : magnitude;
  pos += valueEnd + window.spacesFrom(valueEnd);
  return true;
}

// The value of a real written as `wholeDigits` digits at `whole` and
// `fractionDigits` digits at `fraction`: each at most eight, together one to
// fifteen. Eight characters must exist at each place.
inline double plainRealValue(const char* whole, unsigned wholeDigits, const char* fraction,
                             unsigned fractionDigits, bool negative) {
  const std::uint64_t wholeChars = eightChars::load(whole);
  const std::uint64_t fractionChars = eightChars::load(fraction);
  std::uint64_t significand;
  if (wholeDigits + fractionDigits <= 8) {
    // Both runs fit in one word: the whole digits right before the fraction
    // digits at its top, converted at once.
    // (Two half shifts: a fraction of eight digits shifts the whole part out.)
    const unsigned halfShift = 4 * fractionDigits;
    significand = eightChars::eightDigitsValue(eightChars::toTop(wholeChars, wholeDigits) >>
                                                   halfShift >> halfShift |
                                               eightChars::toTop(fractionChars, fractionDigits));
  } else {
    significand = std::uint64_t{eightChars::digitsValue(wholeChars, wholeDigits)} *
                      powersOfTen[fractionDigits] +
                  eightChars::digitsValue(fractionChars, fractionDigits);
  }
  // At most fifteen digits: the significand and the power of ten are exact in
  // a double, and the one division rounds correctly. (Converted as signed:
  // one instruction.)
  const double magnitude = static_cast<double>(static_cast<std::int64_t>(significand)) /
                           exactPowersOfTen[fractionDigits];
  // The sign bit set without a branch; "-0" stays negative.
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) |
                               static_cast<std::uint64_t>(negative) << 63);
}

// Where the parts of a real written as an optional "-", digits, an optional
// point and more digits stand, counted from its first character, which is
// also the window's.
struct PlainRealParts {
  unsigned negative;  // 1 with a "-"
  unsigned wholeDigits;
  unsigned fractionStart;  // after the point; without one, where it would stand
  unsigned fractionDigits;

  static PlainRealParts at(const char* p, const ValueWindow& window) {
    PlainRealParts parts;
    parts.negative = *p == '-';
    parts.wholeDigits = window.digitsFrom(parts.negative);
    const unsigned point = parts.negative + parts.wholeDigits;
    parts.fractionStart = point + window.isPoint(point);
    // Without a point this counts no digits: the character there is none.
    parts.fractionDigits = window.digitsFrom(parts.fractionStart);
    return parts;
  }

  // Where the digits end.
  unsigned end() const { return fractionStart + fractionDigits; }
  // Whether plainRealValue converts the real: some digits, at most eight on
  // either side of the point.
  bool isPlain() const {
    return wholeDigits + fractionDigits != 0 && wholeDigits <= 8 && fractionDigits <= 8;
  }
  // The value of the real at `p`; eight characters must exist after each part.
  double value(const char* p) const {
    return plainRealValue(p + negative, wholeDigits, p + fractionStart, fractionDigits,
                          negative != 0);
  }
};

inline bool readRealInWindow(const char*& pos, double& value) {
  const ValueWindow window(pos);
  const PlainRealParts real = PlainRealParts::at(pos, window);
  const unsigned valueEnd = real.end();
  if (!real.isPlain() || !window.isSpace(valueEnd)) return false;
  // The value ends inside the window, so it has at most 15 digits.
  value = real.value(pos);
  pos += valueEnd + window.spacesFrom(valueEnd);
  return true;
}

inline BadValueReason scanIntegerQuickly(const char*& pos, const char* end, std::int32_t& value) {
  if (eightCharsAvailable && end - pos >= ValueWindow::needed && readIntegerInWindow(pos, value)) {
    return BadValueReason::none;
  }
  return scanInteger(pos, end, value);
}

inline BadValueReason scanRealQuickly(const char*& pos, const char* end, double& value) {
  if (eightCharsAvailable && end - pos >= ValueWindow::needed && readRealInWindow(pos, value)) {
    return BadValueReason::none;
  }
  return scanReal(pos, end, value);
}

}  // namespace probe
