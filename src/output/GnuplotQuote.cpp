/*
 * Escapes text byte by byte; bytes from 128 up, those of UTF-8 letters among them, pass unchanged.
 */
#include "output/GnuplotQuote.h"

namespace probe {

std::string gnuplotQuote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"' || c == '`') {
      quoted += '\\';
      quoted += c;
    } else if ((code >= 1 && code <= 31) || code == 127) {
      quoted += '\\';
      // Three octal digits, leading zeros kept, so a digit following in the text cannot join the
      // escape: 127 gives 1, 7, 7.
      quoted += static_cast<char>('0' + (code >> 6));
      quoted += static_cast<char>('0' + ((code >> 3) & 7));
      quoted += static_cast<char>('0' + (code & 7));
    } else {
      quoted += c;
    }
  }
  return quoted;
}

}  // namespace probe
