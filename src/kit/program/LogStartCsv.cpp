/*
 * Keeps a log's start as a header line and one row, and reads it back through the same row type,
 * so the columns agree both ways.
 */
#include "kit/program/LogStartCsv.h"

#include <charconv>
#include <string>

#include "text/files/AtomicFile.h"
#include "text/tables/CsvRow.h"
#include "text/tables/CsvTableReader.h"
#include "text/tables/CsvValues.h"

namespace probe {

using LogStartRow = CsvRow<LogStartColumn>;

void writeLogStart(const std::filesystem::path& file, const LogStart& start) {
  LogStartRow row;
  row[LogStartColumn::firstRecord] = start.firstRecord;
  std::string& time = row[LogStartColumn::timeOfDay];
  // Without a time of day the field is left unset, and the record's text is still written.
  if (start.timeOfDay) {
    // The shortest text that reads back as the same double.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, *start.timeOfDay);
    time.assign(text, written.ptr);
  }
  writeFileAtomically(file, LogStartRow::header() + row.record());
}

std::optional<LogStart> readLogStart(const std::filesystem::path& file) {
  auto table = CsvTableReader<LogStartColumn>::open(file.string());
  LogStartRow row;
  // A table that opens but holds no row counts as none too.
  if (!table || !table->next(row)) return std::nullopt;
  return LogStart{row[LogStartColumn::firstRecord], numberIn(row[LogStartColumn::timeOfDay])};
}

}  // namespace probe
