#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/reading/ReadItem.h"
#include "text/reading/ReadOutcome.h"

namespace probe::fuzzing {

// One free-form read from a text field into variables of the given kinds,
// with the checks that every read must pass:
// - the outcome is consistent: ok without a reason, a bad value with a reason
//   of the item's kind at an existing place, end of file with the last item
//   unread; no item at or after a bad or missing one is assigned;
// - a variable whose item is not assigned keeps its value;
// - for a field of plain values (no comma, slash or repeat), the outcome and
//   every value agree with an independent reading of the values (strtod for
//   reals, exact range checks for integers).
class ReadUnderTest {
 public:
  explicit ReadUnderTest(std::vector<ReadItem::Kind> kinds);

  ReadOutcome read(std::string_view field);
  void checkConsistency(const ReadOutcome& outcome) const;
  void checkPlainValues(std::string_view field, const ReadOutcome& outcome) const;

  // Whether two reads of the same kinds assigned the same values.
  bool sameAs(const ReadUnderTest& other) const;

 private:
  std::vector<ReadItem::Kind> kinds_;
  std::vector<std::int32_t> integers_;
  std::vector<double> reals_;
  std::vector<ReadItem> items_;
};

}  // namespace probe::fuzzing
