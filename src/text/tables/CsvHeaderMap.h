#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/tables/CsvColumns.h"

namespace probe {

// Where the columns that a reader knows stand in a CSV file of someone
// else's making, whose header row names its columns in any order and among
// others (a weather station's export, say): the reader asks for its
// columns by their enumeration, and the others are never looked at.
//
//   CsvReader records(path);
//   if (!records.next()) refuse("no header");
//   const CsvHeaderMap<WeatherColumn> columns(records.fields());
//   if (!columns.has(WeatherColumn::time)) refuse("no column time");
//   while (records.next()) {
//     const std::optional<std::string_view> time = columns.field(records.fields(),
//     WeatherColumn::time);
//     ...
//   }
template <CsvColumns Table>
class CsvHeaderMap {
 public:
  using Column = typename Table::Column;

  // From the file's header record. A name is matched whole and exactly; of
  // a name given twice, the first column counts.
  explicit CsvHeaderMap(const std::vector<std::string>& header) {
    for (std::size_t known = 0; known < Table::names.size(); ++known) {
      for (std::size_t at = 0; at < header.size(); ++at) {
        if (header[at] == Table::names[known]) {
          places_[known] = at;
          break;
        }
      }
    }
  }

  bool has(Column column) const { return places_[index(column)].has_value(); }
  // The names of the columns among `wanted` that the file lacks, in the
  // order asked, for a message that names them all.
  std::vector<std::string_view> missing(std::initializer_list<Column> wanted) const {
    std::vector<std::string_view> names;
    for (const Column column : wanted) {
      if (!has(column)) names.push_back(Table::names[index(column)]);
    }
    return names;
  }

  // The record's field in the column; none when the file has no such
  // column, or the record is too short to reach it.
  std::optional<std::string_view> field(const std::vector<std::string>& record,
                                        Column column) const {
    const std::optional<std::size_t>& at = places_[index(column)];
    if (!at || *at >= record.size()) return std::nullopt;
    return std::string_view(record[*at]);
  }

 private:
  static std::size_t index(Column column) { return static_cast<std::size_t>(column); }

  std::array<std::optional<std::size_t>, Table::names.size()> places_{};
};

}  // namespace probe
