/*
 * Reads one field into a list of integer and real items through FreeFormReader and checks what
 * came back, aborting at the first broken expectation. The constructor fills the storage with
 * sentinels and ties an item to each slot; read then fills them, and the checks must be given the
 * outcome of that same read. One check holds for any field, the other compares the values with
 * those of a simple parser written separately here. The sentinels are laid only at construction,
 * so a fresh object is needed for each read whose untouched items are to be checked.
 */
#include "ReadUnderTest.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "Check.h"
#include "text/reading/FreeFormReader.h"

namespace probe::fuzzing {
namespace {

// A field that really holds this number does no harm, since only items that were not assigned are
// compared with it.
constexpr std::int32_t integerSentinel = 0x5A5A5A5A;
// A NaN with a payload that no read produces.
const double realSentinel = std::bit_cast<double>(std::uint64_t{0x7FF4DEADBEEF0001});

// A bad repeat count can precede a value of either kind, so the two repeat reasons are accepted
// here and in isRealReason.
bool isIntegerReason(BadValueReason r) {
  return r == BadValueReason::badInteger || r == BadValueReason::integerOverflow ||
         r == BadValueReason::zeroRepeat || r == BadValueReason::repeatOverflow ||
         r == BadValueReason::realForInteger;
}

bool isRealReason(BadValueReason r) {
  return r == BadValueReason::badReal || r == BadValueReason::badInfinity ||
         r == BadValueReason::badNotANumber || r == BadValueReason::zeroRepeat ||
         r == BadValueReason::repeatOverflow || r == BadValueReason::integerForReal;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Ignores the case of text only, so lowerWord must be given in lower case. The cast matters
// because tolower is undefined for negative char values, which fuzzed bytes can be.
bool equalsWord(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != lowerWord[i]) return false;
  }
  return true;
}

// What a plain value reads as, when it is one.
struct Plain {
  bool valid = false;
  // Set with valid left false: an overflowing integer is a bad value too, but one whose reason is
  // known.
  bool overflow = false;  // integers: digits beyond the 32-bit range
  std::int32_t integer = 0;
  double real = 0;
};

// Accepts an optional sign and then digits only, so "-007" is -7, while an empty text, a lone sign
// or "12x" is invalid.
Plain plainInteger(std::string_view t) {
  Plain p;
  std::size_t i = 0;
  const bool negative = !t.empty() && t[0] == '-';
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) i = 1;
  if (i == t.size()) return p;
  for (std::size_t j = i; j < t.size(); ++j) {
    if (!isDigit(t[j])) return p;
  }
  while (i + 1 < t.size() && t[i] == '0') ++i;
  const std::string_view digits = t.substr(i);
  // With the leading zeros gone, more than ten digits is surely too large, and ten or fewer can't
  // overflow stoll. The limit applies to the magnitude, before the sign, so "-2147483648"
  // overflows just as "2147483648" does.
  if (digits.size() > 10 || std::stoll(std::string(digits)) > 2147483647) {
    p.overflow = true;
    return p;
  }
  const auto magnitude = static_cast<std::int32_t>(std::stoll(std::string(digits)));
  p.valid = true;
  p.integer = negative ? -magnitude : magnitude;
  return p;
}

// Rewrites the accepted spellings into one that strtod understands: "1.5D2" becomes "1.5e2", and
// "4.5-1", an exponent without its letter, becomes "4.5e-1", or 0.45.
Plain plainReal(std::string_view t) {
  Plain p;
  std::size_t i = 0;
  const bool negative = !t.empty() && t[0] == '-';
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) i = 1;
  const std::string_view body = t.substr(i);
  if (equalsWord(body, "inf") || equalsWord(body, "infinity")) {
    p.valid = true;
    p.real = negative ? -std::numeric_limits<double>::infinity()
                      : std::numeric_limits<double>::infinity();
    return p;
  }
  if (body.size() >= 3 && equalsWord(body.substr(0, 3), "nan")) {
    std::string_view rest = body.substr(3);
    if (!rest.empty()) {
      // Accepts "nan()" and "nan(1f)", but not "nan(" or "nan(xyz)". The digits in the parentheses
      // don't affect the result, as sameReal ignores a NaN's payload.
      if (rest.front() != '(' || rest.back() != ')' || rest.size() < 2) return p;
      for (char c : rest.substr(1, rest.size() - 2)) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return p;
      }
    }
    p.valid = true;
    p.real = negative ? -std::numeric_limits<double>::quiet_NaN()
                      : std::numeric_limits<double>::quiet_NaN();
    return p;
  }
  std::string text(negative ? "-" : "");
  std::size_t digits = 0;
  for (; i < t.size() && isDigit(t[i]); ++i, ++digits) text += t[i];
  if (i < t.size() && t[i] == '.') {
    text += t[i++];
    for (; i < t.size() && isDigit(t[i]); ++i, ++digits) text += t[i];
  }
  // Digits count on either side of the point, so "5." and ".5" are numbers and "." is not.
  if (digits == 0) return p;
  if (i < t.size()) {
    const char marker = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
    text += 'e';
    if (marker == 'e' || marker == 'd') {
      ++i;
      if (i < t.size() && (t[i] == '+' || t[i] == '-')) text += t[i++];
    } else if (marker == '+' || marker == '-') {
      text += t[i++];
    } else {
      return p;
    }
    const std::size_t start = i;
    for (; i < t.size() && isDigit(t[i]); ++i) text += t[i];
    // The exponent needs at least one digit and must end the text, which rules out "1e", "1e+" and
    // "1e5x".
    if (i == start || i != t.size()) return p;
  }
  p.valid = true;
  // A number too large for a double still counts as valid: strtod turns "1e999" into infinity, and
  // the reader is expected to do the same.
  p.real = std::strtod(text.c_str(), nullptr);
  return p;
}

// Compares bits, so that 0 and -0 differ and the last digit counts. NaNs need only agree in sign.
bool sameReal(double a, double b) {
  if (std::isnan(a) || std::isnan(b))
    return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

// kinds_ has to be initialised first, as the other two take their size from it. Both get a slot
// for every item, although an item uses only the one of its kind.
ReadUnderTest::ReadUnderTest(std::vector<ReadItem::Kind> kinds)
    : kinds_(std::move(kinds)),
      integers_(kinds_.size(), integerSentinel),
      reals_(kinds_.size(), realSentinel) {
  for (std::size_t i = 0; i < kinds_.size(); ++i) {
    // The items write into these elements, so neither vector may be resized once they are tied.
    items_.push_back(kinds_[i] == ReadItem::Kind::integer ? ReadItem::integer(integers_[i])
                                                          : ReadItem::real(reals_[i]));
  }
}

ReadOutcome ReadUnderTest::read(std::string_view field) {
  return FreeFormReader::readValues(field, items_);
}

// Holds for any field, valid or not. Places in the outcome count from 1, with 0 for no failing
// item, while the vectors count from 0.
void ReadUnderTest::checkConsistency(const ReadOutcome& outcome) const {
  const int count = static_cast<int>(items_.size());
  std::size_t firstUnread = items_.size();
  switch (outcome.status) {
    case ReadOutcome::ok:
      FUZZ_CHECK(outcome.reason == BadValueReason::none && outcome.item == 0, "ok with a reason");
      break;
    case ReadOutcome::badValue: {
      FUZZ_CHECK(outcome.item >= 1 && outcome.item <= count, "bad value at place %d of %d",
                 outcome.item, count);
      const bool integer =
          kinds_[static_cast<std::size_t>(outcome.item - 1)] == ReadItem::Kind::integer;
      FUZZ_CHECK(integer ? isIntegerReason(outcome.reason) : isRealReason(outcome.reason),
                 "reason %d for an item of the other kind", static_cast<int>(outcome.reason));
      FUZZ_CHECK(!outcome.message().empty(), "a bad value without a message");
      // A bad third item of five gives 2, so the loop below insists that items 3 to 5 were not
      // assigned. Earlier items may be unassigned as well; they then have to keep their sentinels.
      firstUnread = static_cast<std::size_t>(outcome.item - 1);
      break;
    }
    case ReadOutcome::endOfFile:
      FUZZ_CHECK(outcome.reason == BadValueReason::none, "end of file with a reason");
      // Running out of input means that at least the last item went without a value.
      FUZZ_CHECK(count > 0 && !items_.back().assigned(),
                 "end of file after the last item was read");
      break;
    default:
      FUZZ_CHECK(false, "unknown status %d", static_cast<int>(outcome.status));
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    FUZZ_CHECK(i < firstUnread || !items_[i].assigned(), "item %zu assigned after the failing one",
               i + 1);
    if (items_[i].assigned()) {
      if (kinds_[i] == ReadItem::Kind::integer) {
        // The magnitude may be at most 2147483647, so the smallest 32-bit integer can't come from
        // a read.
        FUZZ_CHECK(integers_[i] != std::numeric_limits<std::int32_t>::min(),
                   "integer out of range");
      }
      continue;
    }
    if (kinds_[i] == ReadItem::Kind::integer) {
      FUZZ_CHECK(integers_[i] == integerSentinel, "unassigned integer %zu changed", i + 1);
    } else {
      // The sentinel is a NaN, which is unequal even to itself, so only its bits can show that it
      // is untouched.
      FUZZ_CHECK(
          std::bit_cast<std::uint64_t>(reals_[i]) == std::bit_cast<std::uint64_t>(realSentinel),
          "unassigned real %zu changed", i + 1);
    }
  }
}

// Splits the field at blanks and follows the items in order, as far as the first value that should
// fail. For "12 x 5" and three integers, item 1 must be 12 and the outcome must be a bad value at
// place 2.
void ReadUnderTest::checkPlainValues(std::string_view field, const ReadOutcome& outcome) const {
  // These characters do more than separate plain values, for instance in repeat counts, and the
  // simple parser doesn't model them, so such fields are not judged here.
  if (field.find_first_of(",/*") != std::string_view::npos) return;
  std::vector<std::string_view> values;
  for (std::size_t i = 0; i < field.size();) {
    // A line feed is not a separator here: it stays in its value and makes it invalid.
    if (field[i] == ' ' || field[i] == '\t' || field[i] == '\r') {
      ++i;
      continue;
    }
    const std::size_t end = field.find_first_of(" \t\r", i);
    values.push_back(
        field.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
    if (end == std::string_view::npos) break;
    i = end;
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const int place = static_cast<int>(i) + 1;
    // Reached only when all values before were good, so the end of the field is the one outcome
    // left.
    if (i >= values.size()) {
      FUZZ_CHECK(outcome.status == ReadOutcome::endOfFile, "values ran out at item %d, status %d",
                 place, static_cast<int>(outcome.status));
      return;
    }
    const bool integer = kinds_[i] == ReadItem::Kind::integer;
    const Plain p = integer ? plainInteger(values[i]) : plainReal(values[i]);
    const std::string text(values[i]);
    if (!p.valid) {
      FUZZ_CHECK(outcome.status == ReadOutcome::badValue && outcome.item == place,
                 "|%s| is no value for item %d, status %d item %d", text.c_str(), place,
                 static_cast<int>(outcome.status), outcome.item);
      // Other invalid values may be reported with whatever reason the reader picks; only overflow
      // is pinned down.
      if (p.overflow) {
        FUZZ_CHECK(outcome.reason == BadValueReason::integerOverflow, "|%s| overflows",
                   text.c_str());
      }
      return;
    }
    FUZZ_CHECK(items_[i].assigned(), "|%s| not assigned to item %d", text.c_str(), place);
    if (integer) {
      FUZZ_CHECK(integers_[i] == p.integer, "|%s| read as %d", text.c_str(), integers_[i]);
    } else {
      FUZZ_CHECK(sameReal(reals_[i], p.real), "|%s| read as %a, expected %a", text.c_str(),
                 reals_[i], p.real);
    }
  }
  // Values left over after the last item are ignored, so "1 2 3" read into two items is still ok.
  FUZZ_CHECK(outcome.status == ReadOutcome::ok, "all items read but status %d",
             static_cast<int>(outcome.status));
}

// Expects other to have been built with the same kinds, which it doesn't check. Unused slots
// compare equal because they hold the same sentinels.
bool ReadUnderTest::sameAs(const ReadUnderTest& other) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].assigned() != other.items_[i].assigned()) return false;
    if (integers_[i] != other.integers_[i]) return false;
    // Looser than sameReal: any two NaNs match, whatever their sign. A sentinel can't pass for a
    // NaN that was read, as the assigned flags have already been compared.
    if (std::bit_cast<std::uint64_t>(reals_[i]) != std::bit_cast<std::uint64_t>(other.reals_[i]) &&
        !(std::isnan(reals_[i]) && std::isnan(other.reals_[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace probe::fuzzing
