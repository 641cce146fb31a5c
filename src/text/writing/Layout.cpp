/*
 * Turns a layout string into the plan that records are composed from, in one left-to-right pass. A
 * recursive-descent parser appends elements to one flat list and the characters of quoted text to
 * one string; the plan is then unrolled from both, and they are dropped. A group stays in the flat
 * list as a start and an end that hold each other's index. A layout that is malformed or unrolls
 * too long prints a reason and aborts, so a caller only gets a layout whose plan is complete.
 */
#include "text/writing/Layout.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace probe {
namespace {

using Element = LayoutElement;
using Kind = Element::Kind;

// The program's layouts are constants: a malformed one is a programming error.
[[noreturn]] void malformed(std::string_view layout, const char* why) {
  std::fprintf(stderr, "malformed layout \"%.*s\": %s\n", static_cast<int>(layout.size()),
               layout.data(), why);
  std::abort();
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  void parseLayout(std::vector<Element>& elements, std::string& literals) {
    elements_ = &elements;
    literals_ = &literals;
    if (next() != '(') fail("it must begin with \"(\"");
    ++pos_;
    parseList(0);
    if (next() != '\0') fail("text after the closing \")\"");
  }

 private:
  // The next character that is not a blank, '\0' at the end.
  char next() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  static char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  [[noreturn]] void fail(const char* why) const { malformed(text_, why); }

  // Reads digits through next(), so blanks inside a number are skipped and "1 2" is 12. The limit
  // is checked after each digit, so the value stays below ten times a 32-bit limit plus ten, which
  // 64 bits hold.
  std::uint32_t number(std::uint32_t limit) {
    if (!isDigit(next())) fail("a number is missing");
    std::uint64_t value = 0;
    while (isDigit(next())) {
      value = value * 10 + static_cast<unsigned>(text_[pos_++] - '0');
      if (value > limit) fail("a number is too large");
    }
    return static_cast<std::uint32_t>(value);
  }
  std::uint16_t width() {
    const std::uint32_t w = number(std::numeric_limits<std::uint16_t>::max());
    if (w == 0) fail("a width must be positive");
    return static_cast<std::uint16_t>(w);
  }

  // The elements up to the ")" that closes the list.
  void parseList(int depth) {
    for (;;) {
      const char c = next();
      if (c == '\0') fail("a \")\" is missing");
      // Commas are skipped like blanks, yet one can change the meaning: "a,3x" is a text and three
      // blanks, "a3x" a text of width 3 and one blank.
      if (c == ',') {
        ++pos_;
        continue;
      }
      if (c == ')') {
        ++pos_;
        return;
      }
      const bool counted = isDigit(c);
      const std::uint32_t count = counted ? number(std::numeric_limits<std::uint32_t>::max()) : 1;
      if (count == 0) fail("a repeat count must be positive");
      if (next() == '\0') fail("an element is missing");
      const char letter = lower(text_[pos_++]);
      Element e{};
      e.count = count;
      switch (letter) {
        case '(': {
          // The outermost list is depth 0, so groups reach at most depth 15, which also bounds the
          // recursion here and in the unrolling.
          if (depth + 1 >= Layout::maxDepth) fail("groups are nested too deeply");
          const std::size_t start = elements_->size();
          e.kind = Kind::groupStart;
          elements_->push_back(e);
          parseList(depth + 1);
          Element end{};
          end.kind = Kind::groupEnd;
          // For "(2(a,i3))" the list becomes start, a, i3, end: the start's jump is 3 and the
          // end's is 0. The start is reached by index because the nested pushes may have moved the
          // vector's storage.
          end.jump = static_cast<std::uint32_t>(start);
          (*elements_)[start].jump = static_cast<std::uint32_t>(elements_->size());
          elements_->push_back(end);
          continue;
        }
        case 'a':
          e.kind = isDigit(next()) ? Kind::textWidth : Kind::text;
          if (e.kind == Kind::textWidth) e.width = width();
          break;
        case 'i':
          e.kind = Kind::integer;
          e.width = width();
          break;
        case 'f':
          e.kind = Kind::fixed;
          e.width = width();
          if (next() != '.') fail("fW.D needs its \".D\"");
          ++pos_;
          e.decimals =
              static_cast<std::uint16_t>(number(std::numeric_limits<std::uint16_t>::max()));
          break;
        case 'x':
          // The number before "x" becomes a width, not a repeat: "3x" is one element of width 3,
          // so it must fit 16 bits.
          if (count > std::numeric_limits<std::uint16_t>::max()) fail("too many blanks");
          e.kind = Kind::blanks;
          e.width = static_cast<std::uint16_t>(count);
          e.count = 1;
          break;
        case '\'':
        case '"':
          if (counted) fail("quoted text takes no repeat count");
          e.kind = Kind::literal;
          quoted(letter, e);
          break;
        case '$':
          if (counted) fail("\"$\" takes no repeat count");
          e.kind = Kind::noLineEnd;
          break;
        default:
          fail("unknown element");
      }
      elements_->push_back(e);
    }
  }

  // Quoted text; two quotes in a row stand for one.
  void quoted(char quote, Element& e) {
    // From here the characters are taken directly, not through next(), so blanks inside the quotes
    // are kept.
    e.literalOffset = static_cast<std::uint32_t>(literals_->size());
    for (;;) {
      if (pos_ >= text_.size()) fail("quoted text is not closed");
      const char c = text_[pos_++];
      if (c == quote) {
        if (pos_ < text_.size() && text_[pos_] == quote) {
          ++pos_;
        } else {
          break;
        }
      }
      literals_->push_back(c);
    }
    e.literalLength = static_cast<std::uint32_t>(literals_->size() - e.literalOffset);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<Element>* elements_ = nullptr;
  std::string* literals_ = nullptr;
};

}  // namespace

Layout Layout::parse(std::string_view layoutString) {
  std::vector<Element> elements;
  std::string literals;
  Parser(layoutString).parseLayout(elements, literals);
  Layout layout;
  if (!LayoutPlan::of(elements, literals, layout.plan_)) {
    malformed(layoutString, "its records would be too long");
  }
  return layout;
}

}  // namespace probe
