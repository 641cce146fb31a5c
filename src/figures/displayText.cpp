/*
 * Makes text fit to show by taking it one UTF-8 sequence at a time. decode checks and measures the
 * sequence in front; displayText then copies it, swaps it for a visible picture or puts U+FFFD in
 * its place. Each pass removes at least one byte, so the loop ends on any input.
 */
#include "figures/displayText.h"

#include <cstdint>

namespace probe::figures {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD

// Writes three bytes at most, so it holds for codes up to U+FFFF; the callers here stay at or
// below U+2421.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the valid UTF-8 sequence that starts `text`, and its code
// point; 0 when it is not one (a stray byte, an overlong form, a surrogate,
// beyond U+10FFFF, cut short).
std::size_t decode(std::string_view text, std::uint32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(0);
  std::size_t length;
  std::uint32_t least;
  if (first < 0x80) {
    code = first;
    return 1;
  } else if (first >= 0xC2 && first <= 0xDF) {
    length = 2, least = 0x80, code = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3, least = 0x800, code = first & 0x0F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4, least = 0x10000, code = first & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // The lead byte alone does not settle this: E0 80 80 decodes to 0, below the least of 0x800, and
  // F4 90 80 80 to 0x110000.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string displayText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    std::uint32_t code = 0;
    const std::size_t length = decode(text, code);
    // The last two codes decode well but are noncharacters, which XML forbids. They are replaced
    // whole, whereas an undecodable start loses one byte, so that a valid sequence right behind it
    // is still found.
    if (length == 0 || code == 0xFFFE || code == 0xFFFF) {
      shown += replacement;
      text.remove_prefix(length == 0 ? 1 : length);
      continue;
    }
    // Tab and newline are swapped too: 0x0A becomes U+240A.
    if (code < 0x20) {
      appendUtf8(shown, 0x2400 + code);  // the Control Pictures block
    } else if (code == 0x7F) {
      appendUtf8(shown, 0x2421);
    } else {
      shown.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace probe::figures
