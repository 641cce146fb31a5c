#pragma once

namespace probe {

// The characters that shape a free-form input record.

// Blanks between values: blank, tab and CR (a CR that is not part of a line
// end is read like a blank).
inline bool isListBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Characters at which a value ends: the blanks, a comma and a slash.
inline bool isValueEnd(char c) { return isListBlank(c) || c == ',' || c == '/'; }

inline bool isDecimalDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Lower case for ASCII letters, for words read in any case ("Inf", "NaN");
// no other character becomes a letter.
inline char lowerLetter(char c) { return static_cast<char>(c | 0x20); }

inline bool isHexDigit(char c) {
  return isDecimalDigit(c) || (lowerLetter(c) >= 'a' && lowerLetter(c) <= 'f');
}

}  // namespace probe
