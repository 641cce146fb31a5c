#pragma once

#include <string>

#include "text/files/RunEnd.h"

namespace probe {

// Why a value could not be read; each reason has its own message text.
enum class BadValueReason : unsigned char {
  none,
  badInteger,       // a character that does not belong to an integer
  integerOverflow,  // an integer beyond 32 bits
  badReal,          // a character that does not belong to a real
  badInfinity,      // "I" that does not continue to "inf"
  badNotANumber,    // "N" that does not continue to "nan"
  zeroRepeat,       // repeat count 0
  repeatOverflow,   // repeat count above 200000000
  integerForReal,   // a repeated integer reaching a real item
  realForInteger,   // a repeated real reaching an integer item
};

// The result of one read. A bad value keeps only its reason and the item's
// place, so that a bad record costs no allocation; the text is made on demand.
struct ReadOutcome {
  enum Status : unsigned char { ok, badValue, endOfFile };

  Status status = ok;
  BadValueReason reason = BadValueReason::none;
  int item = 0;  // place of the item within the read, counted from 1

  static ReadOutcome success() { return {}; }
  static ReadOutcome endOfInput() { return {endOfFile, BadValueReason::none, 0}; }
  static ReadOutcome bad(BadValueReason why, int place) { return {badValue, why, place}; }

  bool isOk() const { return status == ok; }
  // The message of a bad value, for instance "Bad integer for item 1 in list input".
  std::string message() const;
};

// A read with no branch for a bad value or for the end of its source: either
// ends the run with its fatal report (the value's message, or "End of file");
// a read that succeeded returns.
void endUnlessRead(const ReadOutcome& outcome, const Locus& where);

}  // namespace probe
