/*
 * Appends the date in parentheses, or returns the name unchanged.
 */
#include "batch/season/RunTitle.h"

namespace probe {

std::string runTitle(const std::string& logName, std::optional<CalendarDate> date) {
  return date ? logName + " (" + date->text() + ")" : logName;
}

}  // namespace probe
