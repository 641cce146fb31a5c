/*
 * Vets the words meant for the program and throws a usage error at the first one it refuses. The
 * tests run in a fixed order, and an all-digit word is settled before the last test, which wants a
 * letter in front and would refuse it.
 */
#include "kit/program/ProgramWords.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

#include "app/ProgramKeywords.h"
#include "app/UpperCase.h"
#include "text/files/CommandError.h"
#include "text/reading/CountIn.h"

namespace probe {
namespace {

[[noreturn]] void refuse(const std::string& message) {
  throw CommandError(message, CommandError::Kind::usage);
}

// False for empty text, where all_of alone would say true. The cast matters because the character
// tests are undefined for negative values, which a plain char above 127 can have.
bool allOf(std::string_view text, int (*test)(int)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [test](char c) {
    return test(static_cast<unsigned char>(c)) != 0;
  });
}

// "obx, main, a switch limit, all, odd, ...": the words the program takes
// from a kit command, from its keyword table.
std::string wordsTaken() {
  std::string words = "obx, main, a switch limit";
  for (const KeywordStart& entry : keywordStarts) {
    if (entry.keyword == Keyword::plot) continue;
    std::string word(entry.start);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    words += ", " + word;
  }
  return words;
}

void checkWord(const std::string& word, std::string_view who) {
  if (word.empty()) refuse("an empty word for the program");
  if (word.front() == '-')
    refuse("the program takes no options from " + std::string(who) + ": " + word);
  if (allOf(word, [](int c) { return std::isdigit(c); })) {
    // The program keeps its switch limit in a 32-bit integer.
    if (!countIn(word, std::numeric_limits<std::int32_t>::max())) {
      refuse("switch limit too large: " + word);
    }
    return;
  }
  // The lookup works on an upper-cased copy, so the message can still show the word as it was
  // typed.
  std::string upperCased = word;
  upper(upperCased);
  if (keywordOf(upperCased) == Keyword::plot) refuse(std::string(who) + " never plots: " + word);
  // An unknown word passes if its form is right: "obx2" is taken, while "2obx" fails on its first
  // character and "1.5" on its dot.
  const bool plainWord = std::isalpha(static_cast<unsigned char>(word.front())) != 0 &&
                         allOf(word, [](int c) { return std::isalnum(c); });
  if (!plainWord) refuse("not a word for the program: " + word + " (" + wordsTaken() + ")");
}

}  // namespace

void checkProgramWords(const std::vector<std::string>& words, std::string_view who) {
  for (const std::string& word : words) checkWord(word, who);
}

}  // namespace probe
