/*
 * Compiles the pattern once and checks its groups, so that a bad option fails at construction and
 * dateIn can read groups 1 to 3 of any match. The regex sits behind a pointer to a type that only
 * this source file completes.
 */
#include "batch/season/DatePattern.h"

#include <regex>

#include "text/files/CommandError.h"

namespace probe {

struct DatePattern::Compiled {
  std::regex expression;
};

DatePattern::DatePattern(const std::string& pattern) {
  try {
    compiled_ = std::make_unique<Compiled>(Compiled{std::regex(pattern)});
  } catch (const std::regex_error& e) {
    throw CommandError(
        "--date-pattern: not a regular expression: " + pattern + " (" + e.what() + ")",
        CommandError::Kind::usage);
  }
  if (compiled_->expression.mark_count() < 3) {
    throw CommandError(
        "--date-pattern needs three groups in parentheses, the year, the month and the day: " +
            pattern,
        CommandError::Kind::usage);
  }
}

// Defined here because unique_ptr needs the complete Compiled to delete it.
DatePattern::~DatePattern() = default;
DatePattern::DatePattern(DatePattern&&) noexcept = default;
DatePattern& DatePattern::operator=(DatePattern&&) noexcept = default;

std::optional<CalendarDate> DatePattern::dateIn(const std::string& name) const {
  std::optional<CalendarDate> last;
  const std::sregex_iterator end;
  for (std::sregex_iterator match(name.begin(), name.end(), compiled_->expression); match != end;
       ++match) {
    const std::optional<CalendarDate> date =
        dateOfDigits((*match)[1].str(), (*match)[2].str(), (*match)[3].str());
    // A match that fails here leaves the earlier date standing: a trailing "9999-01-01" does not
    // displace "2026-03-14".
    if (date && date->year >= earliestYearInName && date->year <= latestYearInName) last = date;
  }
  return last;
}

}  // namespace probe
