/*
 * Builds random list-input records from a generator that the caller owns and the helpers share by
 * reference. randomRecord strings tokens and blanks together, randomValue chooses the form of one
 * value, and small builders spell it out with numbers drawn through below. Since the draws advance
 * one shared generator, adding, dropping or reordering one changes what the same seed yields
 * afterwards.
 */
#include "text/reading/RandomRecords.h"

#include <string_view>

namespace probe::testing {
namespace {

using Random = std::mt19937_64;

// Uniform over 0 to n - 1. n must be at least 1: for 0 the subtraction wraps to the largest
// size_t, and pick would index past its characters.
std::size_t below(Random& random, std::size_t n) {
  return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
}

bool oneIn(Random& random, std::size_t n) { return below(random, n) == 0; }

char pick(Random& random, std::string_view chars) { return chars[below(random, chars.size())]; }

// Mostly a few, now and then very many.
std::size_t length(Random& random, std::size_t few) {
  // One call in twenty ignores few and gives 0 to 2999; the others give 0 to few, both ends
  // included, so callers must cope with an empty run.
  if (oneIn(random, 20)) return below(random, 3000);
  return below(random, few + 1);
}

std::string digits(Random& random, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += pick(random, "0123456789");
  return text;
}

std::string sign(Random& random) {
  const std::size_t k = below(random, 4);
  return k == 0 ? "-" : k == 1 ? "+" : "";
}

// Zeros before the digits, or not.
std::string number(Random& random, std::size_t few) {
  std::string text(oneIn(random, 3) ? length(random, 4) : 0, '0');
  return text + digits(random, length(random, few));
}

std::string real(Random& random) {
  std::string text = sign(random);
  // Many significant digits now and then: around the 768 that rounding needs.
  const std::size_t many = oneIn(random, 10) ? 700 + below(random, 200) : 6;
  text += number(random, many);
  if (!oneIn(random, 4)) {
    text += '.';
    text += number(random, oneIn(random, 10) ? many : 6);
  }
  if (oneIn(random, 2)) {
    // 0 to 3 choose a letter, which a sign follows half the time; 4 and 5 write no letter and then
    // need the sign, as in 1.5-3.
    const std::size_t marker = below(random, 6);
    if (marker < 4) text += "eEdD"[marker];
    if (marker >= 4 || oneIn(random, 2)) text += pick(random, "+-");
    text += oneIn(random, 8) ? "" : number(random, oneIn(random, 4) ? 20 : 3);
  }
  return text;
}

std::string word(Random& random) {
  static constexpr std::string_view words[] = {
      "inf", "Infinity", "INFINITY", "nan", "NaN", "infin", "in", "na", "nanx", "infinityy"};
  std::string text = sign(random);
  text += words[below(random, std::size(words))];
  // Tested on the finished text so that a signed -nan counts too, while nanx gets no payload. The
  // g among the payload characters is no hexadecimal digit.
  if (text.ends_with("nan") || text.ends_with("NaN")) {
    if (oneIn(random, 2)) {
      text += '(';
      const std::size_t n = length(random, 8);
      for (std::size_t i = 0; i < n; ++i) text += pick(random, "0123456789abcdefABCDEFg");
      if (!oneIn(random, 5)) text += ')';
      if (oneIn(random, 8)) text += 'x';
    }
  }
  return text;
}

std::string garbage(Random& random) {
  std::string text;
  const std::size_t n = 1 + length(random, 12);
  for (std::size_t i = 0; i < n; ++i) text += pick(random, "0123456789+-.eEdD*()xinfaINFA\x01\xff");
  return text;
}

std::string repeat(Random& random) {
  static constexpr std::string_view counts[] = {
      "0",         "1",         "2",         "3",         "9",
      "199999999", "200000000", "200000001", "000000002", "99999999999999999999"};
  std::string text = std::string(counts[below(random, std::size(counts))]) + '*';
  // 0 and 4 add nothing, so two repeats in five end at the star, like 3*.
  const std::size_t k = below(random, 5);
  if (k == 1) text += real(random);
  if (k == 2) {
    text += sign(random);
    text += number(random, 12);
  }
  if (k == 3) text += oneIn(random, 2) ? word(random) : garbage(random);
  return text;
}

}  // namespace

std::string randomValue(Random& random) {
  switch (below(random, 6)) {
    case 0: {
      std::string text = sign(random);
      text += std::string(oneIn(random, 2) ? length(random, 20) : 0, '0');
      // One to eleven digits fall on both sides of the 32-bit limit 2147483647, which has ten.
      return text + digits(random, 1 + below(random, 11));
    }
    case 1:
    case 2:
      return real(random);
    case 3:
      return word(random);
    case 4:
      return repeat(random);
    default:
      return garbage(random);
  }
}

std::string randomRecord(Random& random) {
  std::string text;
  const std::size_t tokens = below(random, 26);
  for (std::size_t i = 0; i < tokens; ++i) {
    const std::size_t k = below(random, 12);
    if (k == 0) {
      text += ',';
    } else if (k == 1 && oneIn(random, 3)) {
      text += '/';
    } else {
      text += randomValue(random);
    }
    // Between tokens blanks of any kind, or none (a comma or slash needs none).
    const std::size_t blanks = oneIn(random, 4) ? 0 : 1 + length(random, 3);
    // With no blanks two values run together into a new one, such as 12 and -3 into 12-3.
    for (std::size_t b = 0; b < blanks; ++b) text += pick(random, "   \t\r");
  }
  return text;
}

}  // namespace probe::testing
