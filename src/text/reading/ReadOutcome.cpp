/*
 * Builds the message text from the reason and item place that a read left in its outcome, and
 * passes it on as a fatal report for callers that do not handle failure themselves.
 */
#include "text/reading/ReadOutcome.h"

namespace probe {

std::string ReadOutcome::message() const {
  const std::string n = std::to_string(item);
  switch (reason) {
    // An end of file carries this reason too, so its message is empty and endUnlessRead supplies
    // the text itself.
    case BadValueReason::none:
      return {};
    case BadValueReason::badInteger:
      return "Bad integer for item " + n + " in list input";
    case BadValueReason::integerOverflow:
      return "Integer overflow while reading item " + n;
    case BadValueReason::badReal:
      return "Bad real number in item " + n + " of list input";
    case BadValueReason::badInfinity:
      return "Bad infinity in item " + n + " of list input";
    case BadValueReason::badNotANumber:
      return "Bad not-a-number in item " + n + " of list input";
    case BadValueReason::zeroRepeat:
      return "Zero repeat count in item " + n + " of list input";
    case BadValueReason::repeatOverflow:
      return "Repeat count overflow in item " + n + " of list input";
    case BadValueReason::integerForReal:
      return "Read type INTEGER where REAL was expected for item " + n;
    case BadValueReason::realForInteger:
      return "Read type REAL where INTEGER was expected for item " + n;
  }
  // Reached only by a value outside the enumerators; with no default label, compilers can warn
  // when a new reason lacks its case.
  return {};
}

void endUnlessRead(const ReadOutcome& outcome, const Locus& where) {
  if (outcome.status == ReadOutcome::badValue) fatalReport(where, outcome.message());
  if (outcome.status == ReadOutcome::endOfFile) fatalReport(where, "End of file");
}

}  // namespace probe
