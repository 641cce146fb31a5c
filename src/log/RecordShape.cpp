#include "log/RecordShape.h"

#include <bit>

#include "log/DigitBlindMatch.h"
#include "text/reading/EightChars.h"
#include "text/reading/ListChars.h"
#include "text/reading/ValueWindow.h"

namespace probe {
namespace {

constexpr std::size_t maxRecordLength = 128;

static_assert(ValueWindow::needed <= static_cast<std::ptrdiff_t>(RecordShape::readAhead) + 1,
              "a value's window may reach past the line's end");

// As the cleaning does: a date-and-time stamp loses its date.
std::size_t timeOfDayStart(std::string_view line) {
  return line.size() > 10 && line[10] == 'T' ? 11 : 0;
}

// The places of the first `count` set bits of two words, the low word's
// first; false when there are fewer.
bool firstBits(std::uint64_t low, std::uint64_t high, unsigned* places, unsigned count) {
  unsigned found = 0;
  for (; low != 0 && found < count; low &= low - 1)
    places[found++] = static_cast<unsigned>(std::countr_zero(low));
  for (; high != 0 && found < count; high &= high - 1) {
    places[found++] = 64 + static_cast<unsigned>(std::countr_zero(high));
  }
  return found == count;
}

std::int32_t twoDigits(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

}  // namespace

bool RecordShape::take(std::string_view line) {
  empty_ = true;
  const std::size_t stamp = timeOfDayStart(line);
  if (line.size() < stamp + stampLength) return false;
  const char* const time = line.data() + stamp;
  if (!isDecimalDigit(time[0]) || !isDecimalDigit(time[1]) || !isDecimalDigit(time[3]) ||
      !isDecimalDigit(time[4])) {
    return false;
  }

  // The reals start after the minutes' separator, which counts as a blank.
  const char* const rest = time + stampLength;
  const BlankBits blanks = BlankBits::of(rest, line.size() - stamp - stampLength);
  // A date-and-time stamp may lose its character 24. A plain line has blanks
  // at 24 and 25 (the seventh and eighth characters here): the seconds end
  // before, and whether 24 goes or stays, the values are the same.
  if (stamp != 0 && (blanks.low & 0xC0) != 0xC0) return false;

  // Where each run of non-blanks starts, and the blank that ends it.
  const std::uint64_t lowValues = ~blanks.low;
  const std::uint64_t highValues = ~blanks.high;
  const std::uint64_t highBefore = (highValues << 1) | (lowValues >> 63);
  unsigned starts[realCount];
  unsigned ends[realCount];
  if (!firstBits(blanks.low & (lowValues << 1), blanks.high & highBefore, ends, realCount))
    return false;
  // Every run that ended also started.
  firstBits(lowValues & ~(lowValues << 1), highValues & ~highBefore, starts, realCount);

  std::size_t wanted = 0;
  for (std::size_t k = 0; k < realCount; ++k) {
    const unsigned length = ends[k] - starts[k];
    if (length > ValueWindow::width) return false;
    // What follows the value, the next line perhaps, must not count.
    ValueWindow window(rest + starts[k]);
    window.endAt(length);
    const PlainRealParts real = PlainRealParts::at(rest + starts[k], window);
    if (!real.isPlain() || real.end() != length) return false;
    if ((wanted_ >> k & 1) == 0) continue;
    reals_[wanted++] =
        Real{static_cast<std::uint8_t>(starts[k]), static_cast<std::uint8_t>(k), real};
  }

  // Nothing past character 128 of a line counts: the values must end before.
  if (stamp + stampLength + ends[realCount - 1] > maxRecordLength) return false;

  stamp_ = stamp;
  length_ = stampLength + ends[realCount - 1];
  wantedCount_ = wanted;
  DigitBlindMatch::pattern(time, length_, pattern_);
  empty_ = false;
  return true;
}

bool RecordShape::fits(std::string_view line) const {
  if (empty_ || timeOfDayStart(line) != stamp_) return false;
  // The seventh real must end where it ended in the shape's line.
  const std::size_t end = stamp_ + length_;
  if (line.size() < end || (line.size() > end && line[end] != ' ')) return false;
  return DigitBlindMatch::matches(line.data() + stamp_, pattern_, length_);
}

void RecordShape::read(std::string_view line, RecordValues& values) const {
  const char* const time = line.data() + stamp_;
  const char* const rest = time + stampLength;
  for (std::size_t k = 0; k < wantedCount_; ++k) {
    const Real& r = reals_[k];
    values.reals[r.place] = r.parts.value(rest + r.start);
  }
  values.hours = twoDigits(time);
  values.minutes = twoDigits(time + 3);
}

}  // namespace probe
