#pragma once

#include <bit>
#include <cstdint>

#include "text/DecimalReal.h"
#include "text/EightChars.h"
#include "text/NumberScanner.h"
#include "text/ValueWindow.h"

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
  static constexpr std::uint32_t scales[] = {1,      10,      100,      1000,     10000,
                                             100000, 1000000, 10000000, 100000000};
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
    significand =
        std::uint64_t{eightChars::digitsValue(wholeChars, wholeDigits)} * scales[fractionDigits] +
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

inline bool readRealInWindow(const char*& pos, double& value) {
  const ValueWindow window(pos);
  const bool negative = *pos == '-';
  const unsigned wholeDigits = window.digitsFrom(negative);
  const unsigned point = negative + wholeDigits;
  const unsigned fractionStart = point + window.isPoint(point);
  // Without a point this counts no digits: the character there is none.
  const unsigned fractionDigits = window.digitsFrom(fractionStart);
  const unsigned valueEnd = fractionStart + fractionDigits;
  if (wholeDigits + fractionDigits == 0 || wholeDigits > 8 || fractionDigits > 8 ||
      !window.isSpace(valueEnd)) {
    return false;
  }
  // The value ends inside the window, so it has at most 15 digits.
  value =
      plainRealValue(pos + negative, wholeDigits, pos + fractionStart, fractionDigits, negative);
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
