#pragma once

#include <memory>
#include <optional>
#include <string>

#include "batch/season/CalendarDate.h"

namespace probe {

// The years a date in a log's name may have, by the usual rule and by a
// pattern alike: other numbers in names (serials, sample counts) rarely fall
// in them.
inline constexpr int earliestYearInName = 1900;
inline constexpr int latestYearInName = 2099;

// A --date-pattern: a regular expression (ECMAScript, as std::regex reads
// it) whose first three groups hold the year, the month and the day of a
// log's date in the log's name, for names the usual rule cannot read. As
// with that rule, the last date in the name counts: of the matches found one
// after another from the left, the last whose groups make a real date with
// a year from 1900 to 2099. The groups must hold digits only; a month or a
// day may have one digit.
// The expression library stays behind this one file: GCC 12 warns falsely
// inside it when it is compiled with the sanitizers.
class DatePattern {
 public:
  // Compiles `pattern`; throws CommandError (usage) when it is no regular
  // expression or has fewer than three groups.
  explicit DatePattern(const std::string& pattern);
  ~DatePattern();
  DatePattern(DatePattern&&) noexcept;
  DatePattern& operator=(DatePattern&&) noexcept;

  std::optional<CalendarDate> dateIn(const std::string& name) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace probe
