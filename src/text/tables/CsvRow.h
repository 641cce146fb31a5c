#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "text/tables/CsvColumns.h"
#include "text/writing/CsvField.h"

namespace probe {

// A column of one of the tables.
template <typename Column, typename... Tables>
concept CsvColumnOf = (std::is_same_v<Column, typename Tables::Column> || ...);

// One row of a table whose columns are those of `Tables`, in order (each a
// struct of CsvColumns): its fields as texts, set and read by the columns'
// enumerations. The writer fills every column and takes the record; the
// reader (CsvTableReader) fills the row from the file.
template <CsvColumns... Tables>
class CsvRow {
 public:
  static constexpr std::size_t size = (Tables::names.size() + ...);

  // The names of all the columns, in the file's order; given twice, they do
  // not compile.
  static constexpr std::array<std::string_view, size> names = [] {
    std::array<std::string_view, size> all{};
    std::size_t at = 0;
    ((std::copy(Tables::names.begin(), Tables::names.end(), all.begin() + at),
      at += Tables::names.size()),
     ...);
    for (std::size_t i = 0; i < size; ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (all[i] == all[j]) throw "two columns of the same name";
      }
    }
    return all;
  }();

  // The header record of the table, ended by CR LF.
  static std::string header() { return csvRecord(names); }

  // Whether the row has the columns of `Table`.
  template <CsvColumns Table>
  static constexpr bool holds = (std::is_same_v<Table, Tables> || ...);

  // The field of a column, given a value from now on.
  template <CsvColumnOf<Tables...> Column>
  std::string& operator[](Column column) {
    const std::size_t at = indexOf(column);
    given_.set(at);
    return fields_[at];
  }
  template <CsvColumnOf<Tables...> Column>
  const std::string& operator[](Column column) const {
    return fields_[indexOf(column)];
  }

  // Every column of the tables that `row` shares with this one, as the
  // batch's switches.csv takes each run's rows whole (or a reader takes a
  // run's columns back out of it).
  template <CsvColumns... Others>
  void take(const CsvRow<Others...>& row) {
    static_assert((holds<Others> || ...), "the rows share no columns");
    (takeTable<Others>(row), ...);
  }

  // The fields in the file's order.
  const std::array<std::string, size>& fields() const { return fields_; }
  // Takes the fields of a record read from the file; false, leaving the row
  // as it was, when there is not one per column.
  bool assign(const std::vector<std::string>& fields) {
    if (fields.size() != size) return false;
    std::copy(fields.begin(), fields.end(), fields_.begin());
    given_.set();
    return true;
  }

  // The record of the file, ended by CR LF (csvRecord). Throws
  // std::logic_error naming a column that was given no value: a column added
  // to the table has its place in every writer of it, if only empty.
  std::string record() const {
    if (!given_.all()) {
      for (std::size_t i = 0; i < size; ++i) {
        if (!given_.test(i)) {
          throw std::logic_error("the table's column " + std::string(names[i]) +
                                 " was given no value");
        }
      }
    }
    return csvRecord(fields_);
  }

 private:
  // Where the columns of this enumeration begin among the row's fields, and
  // how many columns it has.
  template <typename Column>
  static constexpr std::size_t offsetOf() {
    constexpr bool ofTable[] = {std::is_same_v<Column, typename Tables::Column>...};
    constexpr std::size_t sizes[] = {Tables::names.size()...};
    std::size_t offset = 0;
    for (std::size_t table = 0; !ofTable[table]; ++table) offset += sizes[table];
    return offset;
  }
  template <typename Column>
  static constexpr std::size_t tableSize() {
    constexpr bool ofTable[] = {std::is_same_v<Column, typename Tables::Column>...};
    constexpr std::size_t sizes[] = {Tables::names.size()...};
    std::size_t table = 0;
    while (!ofTable[table]) ++table;
    return sizes[table];
  }
  template <typename Column>
  static std::size_t indexOf(Column column) {
    const auto index = static_cast<std::size_t>(column);
    // An enumeration's value without a name.
    if (index >= tableSize<Column>()) throw std::logic_error("a column without a name");
    return offsetOf<Column>() + index;
  }

  template <CsvColumns... Others>
  friend class CsvRow;

  template <CsvColumns Table, CsvColumns... Others>
  void takeTable(const CsvRow<Others...>& row) {
    if constexpr (holds<Table>) {
      constexpr std::size_t from = CsvRow<Others...>::template offsetOf<typename Table::Column>();
      constexpr std::size_t to = offsetOf<typename Table::Column>();
      for (std::size_t i = 0; i < Table::names.size(); ++i) {
        fields_[to + i] = row.fields_[from + i];
        given_.set(to + i);
      }
    }
  }

  std::array<std::string, size> fields_;
  std::bitset<size> given_;
};

}  // namespace probe
