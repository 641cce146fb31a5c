#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace probe {

// Helpers for texts that stand in fixed-width, blank-padded fields.

// The text without its trailing blanks.
inline std::string_view trimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The text without its leading blanks.
inline std::string_view trimLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The text without its leading and trailing blanks.
inline std::string_view trimBoth(std::string_view text) { return trimRight(trimLeft(text)); }

// True when the text holds blanks only (or nothing).
inline bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

// The text padded with blanks to `width` characters; a longer text is kept whole.
inline std::string padTo(std::string_view text, std::size_t width) {
  std::string field(text);
  if (field.size() < width) field.append(width - field.size(), ' ');
  return field;
}

// True when the field's first characters are `word` (a shorter field never matches).
inline bool startsWith(std::string_view field, std::string_view word) {
  return field.substr(0, word.size()) == word;
}

}  // namespace probe
