#include "batch/season/LogDate.h"

namespace probe {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The date written at `at` in one of the name's forms, with its length:
// "YYYY-MM-DD" or "YYYY_MM_DD" (10) or "YYYYMMDD" (8), of digits bounded by
// no digit on either side. Any other text there is no date.
std::optional<CalendarDate> dateWrittenAt(std::string_view name, std::size_t at,
                                          std::size_t& length) {
  if (at > 0 && isDigit(name[at - 1])) return std::nullopt;
  const std::string_view rest = name.substr(at);
  const auto digitsAt = [&rest](std::size_t from, std::size_t count) {
    if (rest.size() < from + count) return false;
    for (std::size_t i = from; i < from + count; ++i) {
      if (!isDigit(rest[i])) return false;
    }
    return true;
  };
  if (!digitsAt(0, 4)) return std::nullopt;
  const char separator = rest.size() > 4 ? rest[4] : '\0';
  if (separator == '-' || separator == '_') {
    if (!digitsAt(5, 2) || rest[7] != separator || !digitsAt(8, 2)) return std::nullopt;
    length = 10;
  } else if (digitsAt(4, 4)) {
    length = 8;
  } else {
    return std::nullopt;
  }
  if (rest.size() > length && isDigit(rest[length])) return std::nullopt;
  const std::size_t monthAt = length == 10 ? 5 : 4, dayAt = length == 10 ? 8 : 6;
  const std::optional<CalendarDate> date =
      dateOfDigits(rest.substr(0, 4), rest.substr(monthAt, 2), rest.substr(dayAt, 2));
  if (!date || date->year < earliestYearInName || date->year > latestYearInName) {
    return std::nullopt;
  }
  return date;
}

}  // namespace

std::string_view dateSourceName(DateSource source) {
  switch (source) {
    case DateSource::records:
      return "records";
    case DateSource::path:
      return "path";
    case DateSource::none:
      break;
  }
  return "none";
}

std::optional<CalendarDate> dateInRecord(std::string_view record) {
  if (record.size() < 11 || record[10] != 'T' || record[4] != '-' || record[7] != '-') {
    return std::nullopt;
  }
  return dateOfDigits(record.substr(0, 4), record.substr(5, 2), record.substr(8, 2));
}

std::optional<CalendarDate> dateInName(std::string_view name) {
  // Dates in a name cannot overlap: each starts with four digits that follow
  // no digit, and its other fields are runs of two. So the last one is the
  // last found from the left, and the search goes on after each one found.
  std::optional<CalendarDate> last;
  std::size_t at = 0;
  while (at < name.size()) {
    std::size_t length = 0;
    if (const std::optional<CalendarDate> date = dateWrittenAt(name, at, length)) {
      last = date;
      at += length;
    } else {
      ++at;
    }
  }
  return last;
}

LogDate logDate(std::optional<std::string_view> firstRecord, const std::string& name,
                const DatePattern* pattern) {
  if (firstRecord) {
    if (const std::optional<CalendarDate> date = dateInRecord(*firstRecord)) {
      return {date, DateSource::records};
    }
  }
  const std::optional<CalendarDate> date = pattern ? pattern->dateIn(name) : dateInName(name);
  if (date) return {date, DateSource::path};
  return {};
}

std::optional<UtcInstant> logStart(const LogDate& date, std::optional<double> firstTimeOfDay) {
  if (!date.date || !firstTimeOfDay) return std::nullopt;
  return instantAfter(*date.date, *firstTimeOfDay);
}

}  // namespace probe
