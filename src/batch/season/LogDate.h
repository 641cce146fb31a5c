#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "batch/season/CalendarDate.h"
#include "batch/season/DatePattern.h"
#include "batch/season/UtcInstant.h"

namespace probe {

// Where a log's date was found: the summary's date_from.
enum class DateSource : unsigned char { records, path, none };
std::string_view dateSourceName(DateSource source);  // "records", "path", "none"

struct LogDate {
  std::optional<CalendarDate> date;
  DateSource from = DateSource::none;
};

// The date of a record in the date-and-time form ("YYYY-MM-DDThh:mm:ss.sss",
// character 11 a "T", as the program reads its stamps): characters 1 to 10,
// when they are a real date "YYYY-MM-DD". `record` is the line as the log
// holds it.
std::optional<CalendarDate> dateInRecord(std::string_view record);

// The date in a log's name: the last real date written "YYYY-MM-DD",
// "YYYY_MM_DD" or "YYYYMMDD", one separator throughout, with a year from
// 1900 to 2099 and no digit just before or after it.
std::optional<CalendarDate> dateInName(std::string_view name);

// A log's date, from the first place that has one: its first readable record
// (`firstRecord`, none when the log has none), then its name as given to the
// batch or found under a folder given (by `pattern` when there is one, else
// by dateInName), else none.
LogDate logDate(std::optional<std::string_view> firstRecord, const std::string& name,
                const DatePattern* pattern);

// When the log starts (the summary's log_start_utc): its date and the time
// of day of the first sample the program read, in seconds as it read them.
// None without a date, without a sample read, or with a time that is not
// finite or leaves the years 0 to 9999.
std::optional<UtcInstant> logStart(const LogDate& date, std::optional<double> firstTimeOfDay);

}  // namespace probe
