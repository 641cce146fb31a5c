/*
 * Looks words up by their first characters in the tables of starts; callers must upper-case the
 * word beforehand.
 */
#include "app/ProgramKeywords.h"

#include "text/reading/TextField.h"

namespace probe {

std::optional<Keyword> keywordOf(std::string_view upperCasedWord) {
  for (const KeywordStart& entry : keywordStarts) {
    // "NOPLOT" passes the earlier "PLOT" entry, because only the start of the word counts.
    if (startsWith(upperCasedWord, entry.start)) return entry.keyword;
  }
  return std::nullopt;
}

bool namesCompactType(std::string_view upperCasedWord) {
  for (const std::string_view start : compactTypeStarts) {
    if (startsWith(upperCasedWord, start)) return true;
  }
  return false;
}

}  // namespace probe
