#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace probe {

// One value of a free-form record, taken in as it streams by however long it
// is, and written back as a short text that every read takes alike: as an
// integer, as a real (the same double, correctly rounded), and as a repeat
// "r*v" or "r*" (the same count, and its value the same in either kind).
// What a read refuses in every kind becomes "x", which every read refuses:
// why a value is refused is not kept.
//
// A value is the text between two value ends (blank, tab, CR, comma, slash);
// it holds none of them.
class ValueDigest {
 public:
  // Significant digits kept of a long number. Every double, and every point
  // halfway between two, is written exactly in at most 767 significant
  // digits: a number cut after more than that, with a nonzero digit added
  // when a nonzero one was dropped, lies between the same two of them and
  // rounds alike.
  static constexpr std::size_t keptDigits = 800;

  // Ready for a new value.
  void start();
  void add(std::string_view chars);
  // Appends the short text of the value taken in since start().
  void appendTo(std::string& text) const;

 private:
  // Where a number stands after the characters taken in so far; `bad` stays
  // whatever follows.
  enum class Part : unsigned char {
    start,         // nothing yet
    sign,          // "+" or "-"
    whole,         // digits before any point
    fraction,      // a point and the digits after it
    marker,        // an exponent's letter: e, E, d or D
    exponentSign,  // its sign
    exponent,      // its digits
    word,          // letters of "infinity" or "nan"
    payload,       // "nan(" and hex digits
    closed,        // "nan(...)"
    bad,           // no read takes the value
  };

  void take(char c);
  const char* takeDigits(const char* p, const char* end);
  const char* takeExponentDigits(const char* p, const char* end);
  void startExponent(char c);
  void startRepeatValue();
  void appendNumber(std::string& text) const;

  Part part_ = Part::start;
  bool signed_ = false;  // a sign came first: no repeat
  bool negative_ = false;
  bool anyDigit_ = false;  // in the mantissa
  // The mantissa's digits from its first nonzero one, the point left out:
  // the first keptDigits of them, and whether any dropped one is nonzero.
  std::string significant_;
  bool dropped_ = false;
  std::uint64_t significantCount_ = 0;
  // Of those, how many stand before the point; and the zeros after the point
  // before the first nonzero digit, when there is none before it.
  std::uint64_t wholeDigits_ = 0;
  std::uint64_t leadingZeros_ = 0;
  bool exponentNegative_ = false;
  std::int64_t exponent_ = 0;   // saturates far beyond any that matters
  const char* word_ = nullptr;  // "infinity" or "nan"
  std::size_t wordLength_ = 0;  // letters of it matched

  // A repeat: once "r*" is taken, the number that follows is its value.
  bool repeat_ = false;
  std::int64_t count_ = 0;  // 0 when out of range
};

}  // namespace probe
