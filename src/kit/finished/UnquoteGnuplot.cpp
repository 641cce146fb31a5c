/*
 * Undoes the escapes in one pass from left to right, so a backslash that an escape has produced is
 * not read again as the start of another.
 */
#include "kit/finished/UnquoteGnuplot.h"

namespace probe {
namespace {

bool isOctal(char c) { return c >= '0' && c <= '7'; }

}  // namespace

std::string unquoteGnuplot(std::string_view quoted) {
  std::string text;
  text.reserve(quoted.size());
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    const char c = quoted[i];
    if (c != '\\' || i + 1 == quoted.size()) {
      text += c;
      continue;
    }
    const char next = quoted[i + 1];
    if (next == '\\' || next == '"' || next == '`') {
      text += next;
      ++i;
    } else if (i + 3 < quoted.size() && isOctal(next) && isOctal(quoted[i + 2]) &&
               isOctal(quoted[i + 3])) {
      // Each digit gives three bits: \012 becomes 0 << 6 | 1 << 3 | 2 = 10, a newline.
      text += static_cast<char>(((next - '0') << 6) | ((quoted[i + 2] - '0') << 3) |
                                (quoted[i + 3] - '0'));
      i += 3;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace probe
