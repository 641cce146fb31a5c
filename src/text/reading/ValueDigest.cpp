#include "text/reading/ValueDigest.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "text/reading/ListChars.h"
#include "text/reading/NumberScanner.h"

namespace probe {
namespace {

// An exponent this large says "far beyond every double" whatever digits a
// line could hold to offset it; stopping here keeps the sums in 64 bits.
// (The conversion of a whole text, from_chars, keeps an exponent exactly only
// below 10 * 2^28: a larger one, offset by a mantissa of some 2^28 digits,
// converts there to a finite value where the exact value, and this digest,
// is an infinity or a zero.)
constexpr std::int64_t exponentCap = 100000000000000000;
// The exponent written back: any beyond it gives an infinity or a zero, as
// the one read would.
constexpr std::int64_t writtenExponentCap = 99999;

constexpr std::uint64_t integerDigits = 10;  // of the largest integer read, 2147483647

}  // namespace

// The digits' storage is kept from value to value.
void ValueDigest::start() {
  std::string storage = std::move(significant_);
  storage.clear();
  *this = ValueDigest();
  significant_ = std::move(storage);
}

void ValueDigest::add(std::string_view chars) {
  const char* p = chars.data();
  const char* const end = p + chars.size();
  while (p != end && part_ != Part::bad) {
    // Long values are long runs of digits: each run is taken in one loop.
    if (isDecimalDigit(*p)) {
      if (part_ == Part::whole || part_ == Part::fraction) {
        p = takeDigits(p, end);
        continue;
      }
      if (part_ == Part::exponent) {
        p = takeExponentDigits(p, end);
        continue;
      }
    }
    take(*p++);
  }
}

void ValueDigest::take(char c) {
  switch (part_) {
    case Part::start:
      if (c == '+' || c == '-') {
        signed_ = true;
        negative_ = c == '-';
        part_ = Part::sign;
        return;
      }
      [[fallthrough]];
    case Part::sign:
      if (isDecimalDigit(c)) {
        part_ = Part::whole;
        takeDigits(&c, &c + 1);
      } else if (c == '.') {
        part_ = Part::fraction;
      } else if (lowerLetter(c) == 'i' || lowerLetter(c) == 'n') {
        word_ = lowerLetter(c) == 'i' ? "infinity" : "nan";
        wordLength_ = 1;
        part_ = Part::word;
      } else {
        part_ = Part::bad;
      }
      return;
    // Digits within a whole part, a fraction or an exponent never come here:
    // add() takes each run of them at once.
    case Part::whole:
      if (c == '.') {
        part_ = Part::fraction;
        return;
      }
      // "r*": digits alone before it, and not already within a repeat.
      if (c == '*') return signed_ || repeat_ ? void(part_ = Part::bad) : startRepeatValue();
      return startExponent(c);
    case Part::fraction:
      return startExponent(c);
    case Part::marker:
      if (c == '+' || c == '-') {
        exponentNegative_ = c == '-';
        part_ = Part::exponentSign;
        return;
      }
      [[fallthrough]];
    case Part::exponentSign:
    case Part::exponent:
      if (!isDecimalDigit(c)) {
        part_ = Part::bad;
        return;
      }
      part_ = Part::exponent;
      takeExponentDigits(&c, &c + 1);
      return;
    case Part::word:
      if (word_[wordLength_] != '\0' && lowerLetter(c) == word_[wordLength_]) {
        ++wordLength_;
      } else if (word_[0] == 'n' && wordLength_ == 3 && c == '(') {
        part_ = Part::payload;
      } else {
        part_ = Part::bad;
      }
      return;
    case Part::payload:
      if (c == ')') {
        part_ = Part::closed;
      } else if (!isHexDigit(c)) {
        part_ = Part::bad;
      }
      return;
    case Part::closed:
    case Part::bad:
      part_ = Part::bad;
      return;
  }
}

// Takes the run of mantissa digits from p on; returns where it ends.
const char* ValueDigest::takeDigits(const char* p, const char* end) {
  anyDigit_ = true;
  if (significantCount_ == 0) {
    const char* const zeros = p;
    while (p != end && *p == '0') ++p;
    if (part_ == Part::fraction) leadingZeros_ += static_cast<std::uint64_t>(p - zeros);
  }
  const char* const digits = p;
  while (p != end && isDecimalDigit(*p) && significant_.size() < keptDigits) {
    significant_.push_back(*p++);
  }
  // Past the kept digits only whether one is nonzero counts.
  for (; p != end && isDecimalDigit(*p); ++p) dropped_ |= *p != '0';
  const auto count = static_cast<std::uint64_t>(p - digits);
  significantCount_ += count;
  if (part_ == Part::whole) wholeDigits_ += count;
  return p;
}

const char* ValueDigest::takeExponentDigits(const char* p, const char* end) {
  for (; p != end && isDecimalDigit(*p); ++p) {
    if (exponent_ < exponentCap) exponent_ = exponent_ * 10 + (*p - '0');
  }
  return p;
}

// An exponent starts with a letter e or d, or with a sign alone, after a
// mantissa of at least one digit.
void ValueDigest::startExponent(char c) {
  if (!anyDigit_) {
    part_ = Part::bad;
  } else if (lowerLetter(c) == 'e' || lowerLetter(c) == 'd') {
    part_ = Part::marker;
  } else if (c == '+' || c == '-') {
    exponentNegative_ = c == '-';
    part_ = Part::exponentSign;
  } else {
    part_ = Part::bad;
  }
}

// The digits so far are a repeat count; what follows is the repeated value.
void ValueDigest::startRepeatValue() {
  std::int64_t count = 0;
  if (significantCount_ <= integerDigits) {
    for (const char d : significant_) count = count * 10 + (d - '0');
  }
  if (significantCount_ > integerDigits || count > maxRepeatCount) count = 0;
  start();
  repeat_ = true;
  count_ = count;
}

void ValueDigest::appendTo(std::string& text) const {
  if (!repeat_) return appendNumber(text);
  // A count of zero or beyond the limit is refused whatever follows.
  if (count_ == 0) {
    text += 'x';
    return;
  }
  text += std::to_string(count_);
  text += '*';
  if (part_ != Part::start) appendNumber(text);
}

void ValueDigest::appendNumber(std::string& text) const {
  const char* sign = negative_ ? "-" : "";
  switch (part_) {
    case Part::whole:
      if (significantCount_ <= integerDigits) {
        std::uint64_t magnitude = 0;
        for (const char d : significant_)
          magnitude = magnitude * 10 + static_cast<unsigned>(d - '0');
        if (magnitude <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
          // An integer: read alike in either kind.
          text += sign;
          text += significant_.empty() ? "0" : significant_;
          return;
        }
      }
      break;  // beyond an integer: a real only
    case Part::fraction:
      if (!anyDigit_) {
        text += 'x';
        return;
      }
      break;
    case Part::exponent:
      break;
    case Part::word:
      if (wordLength_ == 3 || wordLength_ == 8) {
        text += sign;
        text += word_[0] == 'i' ? "inf" : "nan";
      } else {
        text += 'x';
      }
      return;
    case Part::closed:
      text += sign;
      text += "nan";
      return;
    default:
      text += 'x';
      return;
  }
  // A real: "0." and its significant digits times a power of ten; with the
  // point, no integer read takes it.
  text += sign;
  text += "0.";
  if (significantCount_ == 0) return;
  text += significant_;
  if (dropped_) text += '1';
  const std::int64_t whole = wholeDigits_ > 0 ? static_cast<std::int64_t>(wholeDigits_)
                                              : -static_cast<std::int64_t>(leadingZeros_);
  const std::int64_t exponent = whole + (exponentNegative_ ? -exponent_ : exponent_);
  text += 'e';
  text += std::to_string(std::clamp(exponent, -writtenExponentCap, writtenExponentCap));
}

}  // namespace probe
