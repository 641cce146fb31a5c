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

inline bool readRealInWindow(const char*& pos, double& value) {
  static constexpr std::uint32_t scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  const ValueWindow window(pos);
  const bool negative = *pos == '-';
  const unsigned wholeDigits = window.digitsFrom(negative);
  const unsigned point = negative + wholeDigits;
  const unsigned fractionStart = point + window.isPoint(point);
  // Without a point this counts no digits: the character there is none.
  const unsigned fractionDigits = window.digitsFrom(fractionStart);
  const unsigned valueEnd = fractionStart + fractionDigits;
  if (wholeDigits + fractionDigits == 0 || wholeDigits > 8 || fractionDigits > 8 || !window.isSpace(valueEnd)) {
    return false;
  }
  // The value ends inside the window, so it has at most 15 digits: the
  // significand and the power of ten are exact in a double, and the one
  // division rounds correctly.
  const std::uint64_t whole = eightChars::load(pos + negative);
  const std::uint64_t fraction = eightChars::load(pos + fractionStart);
  std::uint64_t significand;
  if (wholeDigits + fractionDigits <= 8) {
    // Both runs fit in one word: the whole digits right before the fraction
    // digits at its top, converted at once.
    // (Two half shifts: a fraction of eight digits shifts the whole part out.)
    const unsigned halfShift = 4 * fractionDigits;
    significand = eightChars::eightDigitsValue(eightChars::toTop(whole, wholeDigits) >> halfShift >> halfShift |
                                               eightChars::toTop(fraction, fractionDigits));
  } else {
    significand = std::uint64_t{eightChars::digitsValue(whole, wholeDigits)} * scales[fractionDigits] +
                  eightChars::digitsValue(fraction, fractionDigits);
  }
  // (Converted as signed: one instruction.)
  const double magnitude =
      static_cast<double>(static_cast<std::int64_t>(significand)) / exactPowersOfTen[fractionDigits];
  // The sign bit set without a branch; "-0" stays negative.
  value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) | static_cast<std::uint64_t>(negative) << 63);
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
