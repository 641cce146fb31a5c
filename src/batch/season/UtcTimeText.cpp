/*
 * Turns the text of a date, with or without a time, into a UTC instant in one pass from left to
 * right. Each part is taken off the front of one cursor, so the calls must follow the order of the
 * text: date, separator, clock time, zone. A part that does not fit ends the reading without a
 * value, and so does text left over after the zone. Clock time and offset are summed as
 * milliseconds from the date's midnight, so the sum may fall before that day or after it.
 */
#include "batch/season/UtcTimeText.h"

#include "text/reading/TextField.h"

namespace probe {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text from the left, one part after another.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool atEnd() const { return text_.empty(); }
  char peek() const { return text_.empty() ? '\0' : text_.front(); }

  bool take(char c) {
    // At the end of the text peek() gives '\0', so asking for a printable character fails there
    // without a check of its own.
    if (peek() != c) return false;
    text_.remove_prefix(1);
    return true;
  }
  // Exactly `count` digits, their value.
  std::optional<int> number(std::size_t count) {
    // Nothing is taken off until all the digits have been seen, so a failed call leaves the text
    // as it was.
    if (text_.size() < count) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (!isDigit(text_[i])) return std::nullopt;
      value = value * 10 + (text_[i] - '0');
    }
    text_.remove_prefix(count);
    return value;
  }
  // The digits of a fraction (at least one) in milliseconds, rounded half
  // up: a fifth digit or later decides nothing a fourth has not.
  std::optional<int> fractionMilliseconds() {
    std::size_t digits = 0;
    int thousandths = 0;
    bool roundUp = false;
    while (digits < text_.size() && isDigit(text_[digits])) {
      const int digit = text_[digits] - '0';
      if (digits < 3) thousandths = thousandths * 10 + digit;
      // The fourth digit alone decides the rounding: "1234" gives 123 and "1235" gives 124.
      if (digits == 3) roundUp = digit >= 5;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    // A short fraction is filled up to thousandths: "5" becomes 500 and "25" becomes 250.
    for (std::size_t d = digits; d < 3; ++d) thousandths *= 10;
    text_.remove_prefix(digits);
    // This can be 1000, as for "9996"; the caller adds it to a sum of milliseconds, where it
    // carries into the next second.
    return thousandths + (roundUp ? 1 : 0);
  }

 private:
  std::string_view text_;
};

// The zone after the time, as milliseconds ahead of UTC; none when it is not
// one of the forms read.
std::optional<long long> zoneOffset(Cursor& in) {
  if (in.atEnd() || in.take('Z') || in.take('z')) return 0;
  // The sign is kept before take() removes it, as it is needed again once the offset is known.
  const char sign = in.peek();
  if (!in.take('+') && !in.take('-')) return std::nullopt;
  const std::optional<int> hours = in.number(2);
  if (!hours || *hours > 23) return std::nullopt;
  int minutes = 0;
  if (!in.atEnd()) {
    in.take(':');
    const std::optional<int> m = in.number(2);
    if (!m || *m > 59) return std::nullopt;
    minutes = *m;
  }
  const long long offset = (*hours * 60LL + minutes) * 60'000;
  return sign == '-' ? -offset : offset;
}

}  // namespace

std::optional<UtcInstant> readUtcTime(std::string_view text) {
  Cursor in(trimBoth(text));
  const std::optional<int> year = in.number(4);
  if (!year || !in.take('-')) return std::nullopt;
  const std::optional<int> month = in.number(2);
  if (!month || !in.take('-')) return std::nullopt;
  const std::optional<int> day = in.number(2);
  if (!day) return std::nullopt;
  const std::optional<CalendarDate> date = CalendarDate::of(*year, *month, *day);
  if (!date) return std::nullopt;
  // The suffix matters: a plain 0 converts equally well to long long and to double, and the call
  // would be ambiguous.
  if (in.atEnd()) return instantAfter(*date, 0LL);

  if (!in.take('T') && !in.take('t') && !in.take(' ')) return std::nullopt;
  const std::optional<int> hours = in.number(2);
  if (!hours || *hours > 23 || !in.take(':')) return std::nullopt;
  const std::optional<int> minutes = in.number(2);
  if (!minutes || *minutes > 59) return std::nullopt;
  long long milliseconds = (*hours * 60LL + *minutes) * 60'000;
  if (in.take(':')) {
    const std::optional<int> seconds = in.number(2);
    if (!seconds || *seconds > 60) return std::nullopt;
    milliseconds += *seconds * 1000LL;
    if (in.take('.') || in.take(',')) {
      const std::optional<int> fraction = in.fractionMilliseconds();
      if (!fraction) return std::nullopt;
      milliseconds += *fraction;
    }
  }
  const std::optional<long long> offset = zoneOffset(in);
  if (!offset || !in.atEnd()) return std::nullopt;
  // The offset is taken away to get back to UTC: 01:30+02:00 is 5,400,000 - 7,200,000 = -1,800,000
  // ms, which is 23:30 on the day before.
  return instantAfter(*date, milliseconds - *offset);
}

}  // namespace probe
