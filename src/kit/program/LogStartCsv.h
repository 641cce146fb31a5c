#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "kit/program/LogStart.h"
#include "text/tables/CsvColumns.h"

namespace probe {

// A run's log start (LogStart) kept beside its files, for whoever gathers
// the runs later: one row, its time of day written so that it reads back
// as the same number.
struct LogStartColumn {
  static constexpr std::string_view fileName = "log-start.csv";
  enum Column : std::size_t { firstRecord, timeOfDay };
  static constexpr auto names = csvColumnNames<Column>({
      {firstRecord, "first_record"},
      {timeOfDay, "time_of_day_s"},
  });
};

// Writes the table, replacing an older one whole. Throws CommandError when
// it cannot be written.
void writeLogStart(const std::filesystem::path& file, const LogStart& start);

// The table as written; none when it is missing or is not such a table.
std::optional<LogStart> readLogStart(const std::filesystem::path& file);

}  // namespace probe
