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

// A column of one of the parts.
template <typename Column, typename... Parts>
concept CsvColumnOf = (std::is_same_v<Column, typename Parts::Column> || ...);

// One row of a table whose columns are those of `Parts`, in order (each a
// struct of CsvColumns): its fields as texts, set and read by the columns'
// enumerations. The writer fills every column and takes the record; the
// reader (CsvTableReader) fills the row from the file.
template <CsvColumns... Parts>
class CsvRow {
 public:
  static constexpr std::size_t size = (Parts::names.size() + ...);

  // The names of all the columns, in the file's order; given twice, they do
  // not compile.
  static constexpr std::array<std::string_view, size> names = [] {
    std::array<std::string_view, size> all{};
    std::size_t at = 0;
    ((std::copy(Parts::names.begin(), Parts::names.end(), all.begin() + at),
      at += Parts::names.size()),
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

  // Whether the row has the columns of `Part`.
  template <CsvColumns Part>
  static constexpr bool holds = (std::is_same_v<Part, Parts> || ...);

  // The field of a column, given a value from now on.
  template <CsvColumnOf<Parts...> Column>
  std::string& operator[](Column column) {
    const std::size_t at = indexOf(column);
    given_.set(at);
    return fields_[at];
  }
  template <CsvColumnOf<Parts...> Column>
  const std::string& operator[](Column column) const {
    return fields_[indexOf(column)];
  }

  // Every column of the parts that `row` shares with this one, as the
  // batch's switches.csv takes each run's rows whole (or a reader takes a
  // run's part back out of it).
  template <CsvColumns... Others>
  void take(const CsvRow<Others...>& row) {
    static_assert((holds<Others> || ...), "the rows share no columns");
    (takePart<Others>(row), ...);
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
  // Where the part of this enumeration begins among the row's fields, and
  // how many columns it has.
  template <typename Column>
  static constexpr std::size_t offsetOf() {
    constexpr bool ofPart[] = {std::is_same_v<Column, typename Parts::Column>...};
    constexpr std::size_t sizes[] = {Parts::names.size()...};
    std::size_t offset = 0;
    for (std::size_t part = 0; !ofPart[part]; ++part) offset += sizes[part];
    return offset;
  }
  template <typename Column>
  static constexpr std::size_t partSize() {
    constexpr bool ofPart[] = {std::is_same_v<Column, typename Parts::Column>...};
    constexpr std::size_t sizes[] = {Parts::names.size()...};
    std::size_t part = 0;
    while (!ofPart[part]) ++part;
    return sizes[part];
  }
  template <typename Column>
  static std::size_t indexOf(Column column) {
    const auto index = static_cast<std::size_t>(column);
    // An enumeration's value without a name.
    if (index >= partSize<Column>()) throw std::logic_error("a column without a name");
    return offsetOf<Column>() + index;
  }

  template <CsvColumns... Others>
  friend class CsvRow;

  template <CsvColumns Part, CsvColumns... Others>
  void takePart(const CsvRow<Others...>& row) {
    if constexpr (holds<Part>) {
      constexpr std::size_t from = CsvRow<Others...>::template offsetOf<typename Part::Column>();
      constexpr std::size_t to = offsetOf<typename Part::Column>();
      for (std::size_t i = 0; i < Part::names.size(); ++i) {
        fields_[to + i] = row.fields_[from + i];
        given_.set(to + i);
      }
    }
  }

  std::array<std::string, size> fields_;
  std::bitset<size> given_;
};

}  // namespace probe
