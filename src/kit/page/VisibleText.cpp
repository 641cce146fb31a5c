#include "kit/page/VisibleText.h"

#include <cstdint>

namespace probe {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD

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

// The first byte of a sequence of two, three or four bytes: its range, the
// sequence's length, the least code point it may hold (a smaller one is an
// overlong form) and the bits it carries.
struct LeadByte {
  unsigned char low, high;
  std::size_t length;
  std::uint32_t least;
  unsigned char bits;
};
constexpr LeadByte leadBytes[] = {
    {0xC2, 0xDF, 2, 0x80, 0x1F},
    {0xE0, 0xEF, 3, 0x800, 0x0F},
    {0xF0, 0xF4, 4, 0x10000, 0x07},
};

// The length of the valid UTF-8 sequence that starts `text`, and its code
// point; 0 when it is not one (a stray byte, an overlong form, a surrogate,
// beyond U+10FFFF, cut short).
std::size_t decode(std::string_view text, std::uint32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(0) < 0x80) {
    code = byte(0);
    return 1;
  }
  for (const LeadByte& lead : leadBytes) {
    if (byte(0) < lead.low || byte(0) > lead.high) continue;
    if (text.size() < lead.length) return 0;
    code = byte(0) & lead.bits;
    for (std::size_t i = 1; i < lead.length; ++i) {
      if ((byte(i) & 0xC0) != 0x80) return 0;
      code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool valid = code >= lead.least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid ? lead.length : 0;
  }
  return 0;
}

}  // namespace

std::string visibleText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    std::uint32_t code = 0;
    const std::size_t length = decode(text, code);
    if (length == 0 || code == 0xFFFE || code == 0xFFFF) {
      shown += replacement;
      text.remove_prefix(length == 0 ? 1 : length);
      continue;
    }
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

}  // namespace probe
