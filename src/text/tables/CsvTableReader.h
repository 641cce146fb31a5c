#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "text/files/CommandError.h"
#include "text/reading/CsvReader.h"
#include "text/tables/CsvRow.h"

namespace probe {

// A table that this kit wrote, read back row by row by its columns'
// enumerations: its header must be the table's own, and every row must have
// one field per column, quoted as RFC 4180 has it.
//
//   auto table = CsvTableReader<SwitchColumn>::open(path);
//   CsvRow<SwitchColumn> row;
//   while (table && table->next(row)) use(row[SwitchColumn::settleTime]);
template <CsvColumns... Tables>
class CsvTableReader {
 public:
  using Row = CsvRow<Tables...>;

  // The table in `file`; none when the file is missing or cannot be read,
  // or when its first record is not the table's header (a file of another
  // kind, or of an older build with other columns).
  static std::optional<CsvTableReader> open(const std::string& file) {
    try {
      CsvReader records(file);
      if (!records.next() || !records.fault().empty() || !isHeader(records.fields()))
        return std::nullopt;
      return CsvTableReader(std::move(records));
    } catch (const CommandError&) {
      return std::nullopt;
    }
  }

  // The next row into `row`; false at the end of the file, and at a record
  // that is not a row of the table, which broken() then tells. Throws
  // CommandError for a record longer than CsvReader allows.
  bool next(Row& row) {
    if (broken_ || !records_.next()) return false;
    broken_ = !records_.fault().empty() || !row.assign(records_.fields());
    return !broken_;
  }
  // Whether the reading stopped at a record that is not a row of the table.
  bool broken() const { return broken_; }
  // The file's records: its name and the number of the record last read.
  const CsvReader& records() const { return records_; }

 private:
  explicit CsvTableReader(CsvReader records) : records_(std::move(records)) {}

  static bool isHeader(const std::vector<std::string>& fields) {
    if (fields.size() != Row::size) return false;
    for (std::size_t i = 0; i < Row::size; ++i) {
      if (fields[i] != Row::names[i]) return false;
    }
    return true;
  }

  CsvReader records_;
  bool broken_ = false;
};

}  // namespace probe
