#include "log/PlainRecord.h"

#include <bit>

#include "text/BlankBits.h"
#include "text/ListChars.h"
#include "text/QuickNumbers.h"
#include "text/ValueWindow.h"

namespace probe {
namespace {

constexpr unsigned realCount = 7;

static_assert(ValueWindow::needed <= static_cast<std::ptrdiff_t>(plainRecordReadAhead) + 1,
              "a value's window may reach past the line's end");

// The places of the first `count` set bits of two words, the low word's
// first; false when there are fewer.
bool firstBits(std::uint64_t low, std::uint64_t high, unsigned* places, unsigned count) {
  unsigned found = 0;
  for (; low != 0 && found < count; low &= low - 1) places[found++] = static_cast<unsigned>(std::countr_zero(low));
  for (; high != 0 && found < count; high &= high - 1) {
    places[found++] = 64 + static_cast<unsigned>(std::countr_zero(high));
  }
  return found == count;
}

// A plain real that fills exactly `length` characters from p.
bool readPlainReal(const char* p, unsigned length, double& value) {
  if (length > ValueWindow::width) return false;
  // What follows the value, the next line perhaps, must not count.
  ValueWindow window(p);
  window.endAt(length);
  const bool negative = *p == '-';
  const unsigned wholeDigits = window.digitsFrom(negative);
  const unsigned point = negative + wholeDigits;
  const unsigned fractionStart = point + window.isPoint(point);
  const unsigned fractionDigits = window.digitsFrom(fractionStart);
  if (fractionStart + fractionDigits != length || wholeDigits + fractionDigits == 0 || wholeDigits > 8 ||
      fractionDigits > 8 || wholeDigits + fractionDigits > 15) {
    return false;
  }
  value = plainRealValue(p + negative, wholeDigits, p + fractionStart, fractionDigits, negative);
  return true;
}

std::int32_t twoDigits(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

}  // namespace

bool readPlainRecord(std::string_view line, RecordValues& values) {
  // As the cleaning does: a date-and-time stamp loses its date, and the
  // characters after the hours and the minutes count as blanks.
  const std::size_t stamp = line.size() > 10 && line[10] == 'T' ? 11 : 0;
  if (line.size() < stamp + 6) return false;
  const char* const hours = line.data() + stamp;
  if (!isDecimalDigit(hours[0]) || !isDecimalDigit(hours[1]) || !isDecimalDigit(hours[3]) ||
      !isDecimalDigit(hours[4])) {
    return false;
  }

  // The reals start after the minutes' separator, which counts as a blank.
  const char* const rest = hours + 6;
  const BlankBits blanks = BlankBits::of(rest, line.size() - stamp - 6);
  // A date-and-time stamp also loses its character 24 while the seconds run
  // through it (the first seven characters here); without a blank among them
  // the line takes the long way.
  if (stamp != 0 && (blanks.low & 0x7F) == 0) return false;

  // Where each run of non-blanks starts, and the blank that ends it.
  const std::uint64_t lowValues = ~blanks.low;
  const std::uint64_t highValues = ~blanks.high;
  const std::uint64_t highBefore = (highValues << 1) | (lowValues >> 63);
  unsigned starts[realCount];
  unsigned ends[realCount];
  if (!firstBits(blanks.low & (lowValues << 1), blanks.high & highBefore, ends, realCount)) return false;
  // Every run that ended also started.
  firstBits(lowValues & ~(lowValues << 1), highValues & ~highBefore, starts, realCount);

  RecordValues read;
  for (unsigned k = 0; k < realCount; ++k) {
    if (!readPlainReal(rest + starts[k], ends[k] - starts[k], read.reals[k])) return false;
  }
  read.hours = twoDigits(hours);
  read.minutes = twoDigits(hours + 3);
  values = read;
  return true;
}

}  // namespace probe
