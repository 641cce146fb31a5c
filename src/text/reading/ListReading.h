#pragma once

#include <cstdint>
#include <span>

#include "text/reading/EightChars.h"
#include "text/reading/ListChars.h"
#include "text/reading/NumberScanner.h"
#include "text/reading/QuickNumbers.h"
#include "text/reading/ReadItem.h"
#include "text/reading/ReadOutcome.h"

namespace probe {

// The rules of one free-form read, shared by text-field and file reads. A
// Records type hands out the records of the source:
//   bool next(const char*& begin, const char*& end);  // false: no record left
// and the reader walks each record with a plain pointer.
template <class Records>
class ListReading {
 public:
  ListReading(Records& records, const char* begin, const char* end)
      : records_(records), p_(begin), end_(end) {}

  ReadOutcome read(std::span<ReadItem> items) {
    for (std::size_t index = 0; index < items.size(); ++index) {
      ReadItem& item = items[index];
      const int place = static_cast<int>(index) + 1;
      if (repeatsLeft_ > 0) {
        const BadValueReason why = takeRepeated(item);
        if (why != BadValueReason::none) return ReadOutcome::bad(why, place);
        continue;
      }
      if (!skipBlanks()) return ReadOutcome::endOfInput();
      if (index > 0) {
        // Every item but the first begins with a separator: a comma (with
        // the blanks after it), or a slash that ends the read.
        if (*p_ == '/') return ReadOutcome::success();
        if (*p_ == ',') {
          ++p_;
          if (!skipBlanks()) return ReadOutcome::endOfInput();
        }
      }
      // A comma or slash where a value should begin: a null value.
      if (*p_ == ',' || *p_ == '/') continue;
      const BadValueReason why = readValue(item);
      if (why != BadValueReason::none) return ReadOutcome::bad(why, place);
    }
    return ReadOutcome::success();
  }

 private:
  // Skips blanks, tabs and CRs, going on with the next record at the end of
  // one; false when the source has ended.
  bool skipBlanks() {
    // The common case: the value read before has taken its blanks along.
    if (p_ != end_ && *p_ > ' ') return true;
    for (;;) {
      p_ = skipListBlanks(p_, end_);
      if (p_ != end_) return true;
      if (!records_.next(p_, end_)) return false;
    }
  }

  // Runs of blanks are looked at eight at a time; tabs and CRs are rare.
  static const char* skipListBlanks(const char* p, const char* end) {
    for (;;) {
      if (eightCharsAvailable && end - p >= 8) {
        const unsigned blanks = eightChars::countSpaces(eightChars::load(p));
        p += blanks;
        if (blanks == 8) continue;
      } else {
        while (p != end && *p == ' ') ++p;
      }
      if (p == end || (*p != '\t' && *p != '\r')) return p;
      ++p;
    }
  }

  BadValueReason readValue(ReadItem& item) {
    const BadValueReason why = scanInto(item);
    if (why == BadValueReason::none || !isDecimalDigit(*p_)) return why;
    // "r*" belongs to no value of either kind, so a repeat shows up as a
    // refused value; plain values pay nothing for it.
    std::int64_t count = 0;
    BadValueReason repeatWhy = BadValueReason::none;
    if (!scanRepeat(p_, end_, count, repeatWhy)) return why;
    if (repeatWhy != BadValueReason::none) return repeatWhy;
    return startRepeat(item, count);
  }

  // The scanners move p_ only when they succeed (past the value, and for the
  // quick ones past the blanks after it too).
  BadValueReason scanInto(ReadItem& item) {
    BadValueReason why;
    if (item.kind() == ReadItem::Kind::integer) {
      std::int32_t value = 0;
      why = scanIntegerQuickly(p_, end_, value);
      if (why == BadValueReason::none) item.set(value);
    } else {
      double value = 0.0;
      why = scanRealQuickly(p_, end_, value);
      if (why == BadValueReason::none) item.set(value);
    }
    return why;
  }

  // "r*" alone gives r null values; "r*v" gives v to r items, read in the
  // kind of the item at which the repeat starts.
  BadValueReason startRepeat(ReadItem& item, std::int64_t count) {
    repeatsLeft_ = count - 1;
    repeatNull_ = p_ == end_ || isValueEnd(*p_);
    if (repeatNull_) return BadValueReason::none;
    repeatKind_ = item.kind();
    if (repeatKind_ == ReadItem::Kind::integer) {
      const BadValueReason why = scanInteger(p_, end_, repeatedInteger_);
      if (why == BadValueReason::none) item.set(repeatedInteger_);
      return why;
    }
    const BadValueReason why = scanReal(p_, end_, repeatedReal_);
    if (why == BadValueReason::none) item.set(repeatedReal_);
    return why;
  }

  BadValueReason takeRepeated(ReadItem& item) {
    --repeatsLeft_;
    if (repeatNull_) return BadValueReason::none;
    if (item.kind() != repeatKind_) {
      return repeatKind_ == ReadItem::Kind::integer ? BadValueReason::integerForReal
                                                    : BadValueReason::realForInteger;
    }
    if (repeatKind_ == ReadItem::Kind::integer) {
      item.set(repeatedInteger_);
    } else {
      item.set(repeatedReal_);
    }
    return BadValueReason::none;
  }

  Records& records_;
  const char* p_;
  const char* end_;

  // A repeat lasts within one read only.
  std::int64_t repeatsLeft_ = 0;
  bool repeatNull_ = false;
  ReadItem::Kind repeatKind_ = ReadItem::Kind::integer;
  std::int32_t repeatedInteger_ = 0;
  double repeatedReal_ = 0.0;
};

}  // namespace probe
