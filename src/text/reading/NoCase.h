#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace probe {

// Name endings and the program's words are matched without regard to the
// case of ASCII letters, as the program itself matches its keywords.
inline bool sameLetterNoCase(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

inline bool startsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), sameLetterNoCase);
}

inline bool endsWithNoCase(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                    sameLetterNoCase);
}

}  // namespace probe
