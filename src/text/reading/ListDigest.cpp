/*
 * Shortens a record while its pieces arrive. add() walks each piece as runs of blanks, separators
 * or value characters, and inValue_ and longValue_ carry a value cut between two pieces into the
 * next call. A value is counted in left_ only when endValue() closes it, so text() comes after the
 * last add().
 */
#include "text/reading/ListDigest.h"

#include "text/reading/ListChars.h"

namespace probe {

ListDigest::ListDigest(std::size_t items, std::size_t valueLength)
    : tokens_(2 * items), valueLength_(valueLength) {
  start();
}

void ListDigest::start() {
  left_ = tokens_;
  text_.clear();
  inValue_ = longValue_ = false;
}

void ListDigest::add(std::string_view chars) {
  const char* p = chars.data();
  const char* const end = p + chars.size();
  while (p != end && left_ != 0) {
    const char c = *p;
    if (isListBlank(c)) {
      if (inValue_) endValue();
      // The value just closed may have used up the last token; the separator after it is then not
      // kept.
      if (left_ == 0) return;
      // The run of blanks may have begun in the piece before.
      if (text_.empty() || text_.back() != ' ') text_ += ' ';
      do ++p;
      while (p != end && isListBlank(*p));
    } else if (c == ',' || c == '/') {
      if (inValue_) endValue();
      if (left_ == 0) return;
      text_ += c;
      ++p;
      // Nothing after a slash is read.
      left_ = c == '/' ? 0 : left_ - 1;
    } else {
      const char* const from = p;
      while (p != end && !isValueEnd(*p)) ++p;
      const std::string_view run(from, static_cast<std::size_t>(p - from));
      if (!inValue_) {
        inValue_ = true;
        valueStart_ = text_.size();
      }
      if (longValue_) {
        value_.add(run);
        continue;
      }
      text_ += run;
      if (text_.size() - valueStart_ > valueLength_) {
        // Too long to keep as written: digested from its start on.
        longValue_ = true;
        value_.start();
        // This must come before the resize, which drops these characters from the text.
        value_.add(std::string_view(text_).substr(valueStart_));
        text_.resize(valueStart_);
      }
    }
  }
}

void ListDigest::endValue() {
  if (longValue_) value_.appendTo(text_);
  inValue_ = longValue_ = false;
  --left_;
}

std::string_view ListDigest::text() {
  // The end of the record ends a value.
  if (inValue_) endValue();
  return text_;
}

}  // namespace probe
