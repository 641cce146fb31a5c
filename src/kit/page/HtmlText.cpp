/*
 * Escapes text byte by byte for two places in a page: character references for HTML, percent codes
 * for URL paths.
 */
#include "kit/page/HtmlText.h"

namespace probe {

std::string htmlEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Each input character is handled once, so the "&" of an added reference is not escaped again.
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string urlPath(std::string_view relativeName) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string path;
  for (const char c : relativeName) {
    // Unsigned, so that a byte from 0x80 up stays positive and its shifted half is an index from 0
    // to 15.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                       c == '~' || c == '/';
    if (plain) {
      path += c;
    } else {
      path += '%';
      // High half first: a blank, 0x20, becomes "%20".
      path += hex[byte >> 4];
      path += hex[byte & 15];
    }
  }
  return path;
}

}  // namespace probe
